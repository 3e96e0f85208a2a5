/*
 * Adds up damage messages and swaps the light for its broken version in the frame update. The
 * message handler only subtracts, so the update sees the total of all blasts since the last frame.
 */
#include "game/player/breakablelight.h"

#include "game/player/BlastWave.h"
#include "platform/engine/Registration.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace sniper {

namespace {

const eng::Registration<breakablelight> registration("breakablelight", [](eng::TypeBuilder<breakablelight>& t) {
    t.field("hitpoints", &breakablelight::hitpoints).field("brokenobject", &breakablelight::brokenobject);
    t.method("Damage", &breakablelight::Damage);
});

} // namespace

// May go below zero: 50 less a blast of 150 leaves -100, which counts as spent.
void breakablelight::Damage(float damage) { hitpoints -= damage; }

void breakablelight::onFrame()
{
    // Several blasts may spend it in one frame; it breaks only once.
    if (hitpoints > 0.0f || gameObject().isRemovalPending()) {
        return;
    }
    BlastWave::spawn(*this, brokenobject, "brokenobject", transform().position(), transform().rotation());
    scene().destroy(gameObject());
}

} // namespace sniper
