/*
 * Merges on-screen buttons, keyboard and pad into the vehicle input's fields once a frame. The
 * button methods only store held flags; the frame update reads them together with the engine's
 * input and then handles steering, which goes either straight to the vehicle or through the shared
 * steering axis.
 */
#include "game/traffic/DrivingControls.h"

#include <algorithm>

#include "game/traffic/VehicleStandardInput.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/InputUse.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/core/Time.h"

namespace sniper {

void DrivingControls::onStarted()
{
    if (!vehicleInput) {
        reportFault("DrivingControls has no vehicleInput; the controls drive nothing");
    }
}

// Clears the held flags, so a button down at this moment doesn't still count as held when the
// component runs again.
void DrivingControls::onDisabled()
{
    left_ = right_ = accelerate_ = brake_ = handbrake_ = false;
}

void DrivingControls::onFrame()
{
    if (!vehicleInput) {
        return;
    }
    const eng::Input& in = engine().input();
    const float keys = in.axisRaw("Vertical");
    // The strongest source wins rather than the sum. With "Vertical" at -1 and nothing else held,
    // forward comes out as 0 and reverse as 1.
    const float forward = std::max({accelerate_ ? 1.0f : 0.0f, keys, in.axis("Throttle")});
    const float reverse = std::max({brake_ || in.button("Reverse") ? 1.0f : 0.0f, -keys, in.axis("Brake")});
    vehicleInput->forwardInput = std::clamp(forward, 0.0f, 1.0f);
    vehicleInput->reverseInput = std::clamp(reverse, 0.0f, 1.0f);
    vehicleInput->handbrakeInput = handbrake_ || in.button("Handbrake") ? 1.0f : 0.0f;
    // Unscaled time keeps the wheel's turning rate independent of the game's time scale.
    steer(time().unscaledDeltaTime);
}

void DrivingControls::steer(float dt)
{
    // Both buttons held cancel out to 0 and centre the wheel. At a steerRate of 4, one held button
    // reaches full lock from the middle in a quarter of a second.
    const float wanted = static_cast<float>(right_) - static_cast<float>(left_);
    // Back to the middle at once, as a thumb letting go expects.
    buttonSteer_ = wanted == 0.0f ? 0.0f : eng::moveTowards(buttonSteer_, wanted, steerRate * dt);
    if (engine().runningOnPhone()) {
        vehicleInput->steerInput = buttonSteer_;
        return;
    }
    const bool held = wanted != 0.0f;
    // The keyboard and pad own the axis unless a button is held; a let-go writes 0 once.
    if (held || steeredByButtons_) {
        engine().input().setAxis(vehicleInput->steerAxis, buttonSteer_, wanted);
    }
    // Remembered for the next frame, which needs it to notice the let-go.
    steeredByButtons_ = held;
}

namespace {
const eng::Registration<DrivingControls> registration("DrivingControls", [](eng::TypeBuilder<DrivingControls>& t) {
    t.field("vehicleInput", &DrivingControls::vehicleInput)
        .field("steerRate", &DrivingControls::steerRate)
        .method("SteerLeft", &DrivingControls::SteerLeft)
        .method("SteerRight", &DrivingControls::SteerRight)
        .method("Accelerate", &DrivingControls::Accelerate)
        .method("BrakeOrReverse", &DrivingControls::BrakeOrReverse)
        .method("Handbrake", &DrivingControls::Handbrake)
        .readsInput(eng::InputKind::Axis, {"Vertical", "Throttle", "Brake"})
        .readsInput(eng::InputKind::Button, {"Handbrake", "Reverse"});
});
} // namespace

} // namespace sniper
