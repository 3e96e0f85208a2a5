/*
 * Adds a fixed local turn each frame, with no time factor, so the visible speed follows the frame
 * rate.
 */
#include "game/traffic/RotationGeneric.h"

#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Transform.h"

namespace sniper {

void RotationGeneric::onFrame()
{
    eng::Transform& t = transform();
    // Multiplying on the right applies the turn about the object's own, already turned axes.
    t.setLocalRotation(t.localRotation() * eng::quatFromEuler(axesToRotate * speed));
}

namespace {
const eng::Registration<RotationGeneric> registration("RotationGeneric", [](eng::TypeBuilder<RotationGeneric>& t) {
    t.field("axesToRotate", &RotationGeneric::axesToRotate).field("speed", &RotationGeneric::speed);
});
} // namespace

} // namespace sniper
