/*
 * Multiplies the turn on the right of the local rotation, which keeps it about the object's own
 * axis; at 50 degrees, 36 frames make five full turns.
 */
#include "game/traffic/rotateTyres.h"

#include "platform/engine/Math.h"
#include "platform/engine/Registration.h"
#include "platform/engine/Transform.h"

namespace sniper {

void rotateTyres::onFrame()
{
    eng::Transform& t = transform();
    t.setLocalRotation(t.localRotation() * eng::quatFromEuler({speed, 0.0f, 0.0f}));
}

namespace {
const eng::Registration<rotateTyres> registration("rotateTyres", [](eng::TypeBuilder<rotateTyres>& t) {
    t.field("speed", &rotateTyres::speed);
});
} // namespace

} // namespace sniper
