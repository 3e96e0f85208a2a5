/*
 * Adds an explosion to a bursting prop through burstExtras, the step that crate leaves empty and
 * runs after its debris and before its push.
 */
#include "game/props/explosive.h"

#include "game/props/BlastWave.h"
#include "platform/engine/scene/Registration.h"

namespace sniper {

namespace {

const eng::Registration<explosive> registration("explosive", [](eng::TypeBuilder<explosive>& t) {
    t.field("hitpoints", &explosive::hitpoints)
        .field("spawnobject", &explosive::spawnobject)
        .field("explosion", &explosive::explosion)
        .field("radius", &explosive::radius)
        .field("power", &explosive::power);
    t.method("Damage", &explosive::Damage);
});

} // namespace

// The blast stands upright whatever way the barrel lay.
void explosive::burstExtras(const eng::Vec3& here)
{
    // Without an explosion template, spawn reports the fault and the burst goes on.
    BlastWave::spawn(*this, explosion, "explosion", here, eng::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

} // namespace sniper
