/*
 * Splits the breaking in two: Damage only lowers the hit points, and onFrame swaps the light for
 * its broken template once they are used up.
 */
#include "game/props/breakablelight.h"

#include "game/props/BlastWave.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Transform.h"

namespace sniper {

namespace {

const eng::Registration<breakablelight> registration("breakablelight", [](eng::TypeBuilder<breakablelight>& t) {
    t.field("hitpoints", &breakablelight::hitpoints).field("brokenobject", &breakablelight::brokenobject);
    t.method("Damage", &breakablelight::Damage);
});

} // namespace

// Nothing is clamped: two hits of 30 take the default 50 to -10.
void breakablelight::Damage(float damage) { hitpoints -= damage; }

void breakablelight::onFrame()
{
    // Several blasts may spend it in one frame; it breaks only once.
    if (hitpoints > 0.0f || gameObject().isRemovalPending()) {
        return;
    }
    // A missing template is reported by spawn, and the light is removed all the same.
    BlastWave::spawn(*this, brokenobject, "brokenobject", transform().position(), transform().rotation());
    scene().destroy(gameObject());
}

} // namespace sniper
