/*
 * Orbits a fixed point about the vertical axis, a small turn each frame. The centre is read once
 * at the start, so a target that moves later isn't followed.
 */
#include "game/traffic/MovementCamera.h"

#include "platform/engine/scene/Registration.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/scene/Transform.h"

namespace sniper {

namespace {
constexpr float kDegreesPerSecond = 20.0f;
}

void MovementCamera::onStarted()
{
    if (!target) {
        reportFault("MovementCamera has no target; it circles where it stands");
        point = transform().position();
        return;
    }
    point = target->transform().position();
}

void MovementCamera::onFrame()
{
    // At a speedMove of 1, a frame of 0.02 s turns by 0.4 degrees, and a full circle takes 18 s.
    const eng::Quat turn = eng::angleAxis(kDegreesPerSecond * speedMove * time().deltaTime, eng::kUp);
    eng::Transform& self = transform();
    // Position and rotation take the same turn, which keeps the camera's angle to the centre
    // constant.
    self.setPosition(point + turn * (self.position() - point));
    self.setRotation(turn * self.rotation());
}

namespace {
const eng::Registration<MovementCamera> registration("MovementCamera", [](eng::TypeBuilder<MovementCamera>& t) {
    t.field("target", &MovementCamera::target)
        .field("speedMove", &MovementCamera::speedMove)
        .field("point", &MovementCamera::point);
});
} // namespace

} // namespace sniper
