#include "game/props/explosive.h"

#include "game/props/BlastWave.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Transform.h"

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

void explosive::Damage(float damage) { hitpoints -= damage; }

void explosive::onFrame()
{
    // Several blasts may spend it in one frame; it bursts only once.
    if (hitpoints > 0.0f || gameObject().isRemovalPending()) {
        return;
    }
    const eng::Vec3 here = transform().position();
    BlastWave::spawn(*this, spawnobject, "spawnobject", here, transform().rotation());
    // The blast stands upright whatever way the barrel lay.
    BlastWave::spawn(*this, explosion, "explosion", here, eng::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    BlastWave::pushAll(*this, power, here, radius);
    scene().destroy(gameObject());
}

} // namespace sniper
