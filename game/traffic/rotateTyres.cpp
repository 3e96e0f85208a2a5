/*
 * Turns its object by a fixed angle per frame, with no regard to frame time.
 */
#include "game/traffic/rotateTyres.h"

#include "platform/engine/core/Math.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Transform.h"

namespace sniper {

void rotateTyres::onFrame()
{
    eng::Transform& t = transform();
    // At 60 frames a second the default 50 makes 3000 degrees a second.
    t.setLocalRotation(t.localRotation() * eng::quatFromEuler({speed, 0.0f, 0.0f}));
}

namespace {
const eng::Registration<rotateTyres> registration("rotateTyres", [](eng::TypeBuilder<rotateTyres>& t) {
    t.field("speed", &rotateTyres::speed);
});
} // namespace

} // namespace sniper
