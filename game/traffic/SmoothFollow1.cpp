/*
 * Trails a target with eased yaw and height, and can step through a list of other targets. A
 * button press only sets a flag; the after-frame update consumes it before working out the
 * camera's place, so a new target takes effect in that same update.
 */
#include "game/traffic/SmoothFollow1.h"

#include <fmt/format.h>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/scene/Transform.h"

namespace sniper {

void SmoothFollow1::CamBtn() { cameraSwitch = true; }

void SmoothFollow1::onAfterFrame()
{
    // Without a target, a pending switch request isn't consumed either.
    if (!target) {
        return;
    }
    if (cameraSwitch) {
        cameraSwitch = false;
        switchView();
        if (!target) {
            return;
        }
    }
    const float dt = time().deltaTime;
    const eng::Transform& aim = target->transform();
    const float wantedYaw = aim.eulerAngles().y;
    const float wantedHeight = aim.position().y + height;
    eng::Transform& self = transform();
    // The easing starts from the camera's present yaw, so the lag carries over between frames. At
    // a damping of 3 and a frame of 0.02 s, it covers 6 percent of the remaining angle.
    const float yaw = eng::lerpAngle(self.eulerAngles().y, wantedYaw, rotationDamping * dt);
    const float y = eng::lerp(self.position().y, wantedHeight, heightDamping * dt);
    eng::Vec3 at = aim.position() - eng::quatFromEuler({0.0f, yaw, 0.0f}) * eng::kForward * distance;
    // Replaces the height from the offset above with the eased one; distance is therefore measured
    // along the ground only.
    at.y = y;
    self.setPosition(at);
    self.setRotation(eng::lookRotation(aim.position() - at));
}

void SmoothFollow1::switchView()
{
    if (cameraSwitchView.empty()) {
        reportFault("CamBtn needs views in cameraSwitchView, which is empty; the view stays");
        return;
    }
    // Advances before reading, so with three views and Switch at 0 the order is 1, 2, 0. An index
    // out of range, negative included, restarts at 0.
    ++Switch;
    if (Switch < 0 || static_cast<std::size_t>(Switch) >= cameraSwitchView.size()) {
        Switch = 0;
    }
    eng::GameObject* next = cameraSwitchView[static_cast<std::size_t>(Switch)].get();
    // The index has already moved on, so the next press tries the entry after the unset one.
    if (!next) {
        reportFault(fmt::format("cameraSwitchView entry {} is not set; the view stays", Switch));
        return;
    }
    target = next;
}

namespace {
const eng::Registration<SmoothFollow1> registration("SmoothFollow1", [](eng::TypeBuilder<SmoothFollow1>& t) {
    t.field("target", &SmoothFollow1::target)
        .field("distance", &SmoothFollow1::distance)
        .field("height", &SmoothFollow1::height)
        .field("heightDamping", &SmoothFollow1::heightDamping)
        .field("rotationDamping", &SmoothFollow1::rotationDamping)
        .field("cameraSwitch", &SmoothFollow1::cameraSwitch)
        .field("cameraSwitchView", &SmoothFollow1::cameraSwitchView)
        .field("Switch", &SmoothFollow1::Switch)
        .method("CamBtn", &SmoothFollow1::CamBtn);
});
} // namespace

} // namespace sniper
