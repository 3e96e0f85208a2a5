#include "game/props/crate.h"

#include "game/props/BlastWave.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Transform.h"

namespace sniper {

namespace {

const eng::Registration<crate> registration("crate", [](eng::TypeBuilder<crate>& t) {
    t.field("hitpoints", &crate::hitpoints)
        .field("spawnobject", &crate::spawnobject)
        .field("radius", &crate::radius)
        .field("power", &crate::power);
    t.method("Damage", &crate::Damage);
});

} // namespace

void crate::Damage(float damage) { hitpoints -= damage; }

void crate::onFrame()
{
    // Several blasts may spend it in one frame; it bursts only once.
    if (hitpoints > 0.0f || gameObject().isRemovalPending()) {
        return;
    }
    const eng::Vec3 here = transform().position();
    BlastWave::spawn(*this, spawnobject, "spawnobject", here, transform().rotation());
    burstExtras(here);
    // The burst throws things about but hurts nothing.
    BlastWave::pushAll(*this, power, here, radius);
    scene().destroy(gameObject());
}

} // namespace sniper
