/*
 * Turns and moves its object from the mouse and movement axes each frame, turning first so that
 * the move follows the new view.
 */
#include "game/traffic/cameraMove.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/InputUse.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/scene/Transform.h"

namespace sniper {

void cameraMove::onFrame()
{
    const eng::Input& in = engine().input();
    // The rotation is rebuilt from these running sums rather than turned a little further, so no
    // roll creeps in.
    X += in.axis("Mouse X") * rSpeed;
    Y += in.axis("Mouse Y") * rSpeed;
    eng::Transform& self = transform();
    // A turn about the left axis pitches the view up as the mouse goes up.
    self.setLocalRotation(eng::angleAxis(X, eng::kUp) * eng::angleAxis(Y, -eng::kRight));
    const float dt = time().deltaTime;
    // At mSpeed 20 and a full axis, a 0.02 s frame moves 0.4; both axes together add up.
    self.setPosition(self.position() + self.forward() * (mSpeed * in.axis("Vertical") * dt) +
                     self.right() * (mSpeed * in.axis("Horizontal") * dt));
}

namespace {
const eng::Registration<cameraMove> registration("cameraMove", [](eng::TypeBuilder<cameraMove>& t) {
    t.field("rSpeed", &cameraMove::rSpeed)
        .field("mSpeed", &cameraMove::mSpeed)
        .field("X", &cameraMove::X)
        .field("Y", &cameraMove::Y)
        .readsInput(eng::InputKind::Axis, {"Mouse X", "Mouse Y", "Vertical", "Horizontal"});
});
} // namespace

} // namespace sniper
