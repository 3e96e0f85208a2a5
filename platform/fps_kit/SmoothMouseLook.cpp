#include "platform/fps_kit/SmoothMouseLook.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Engine.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/scene/Transform.h"

namespace eng {

namespace {

// Euler pitch comes back in [0, 360); the limits are about the horizon.
float signedAngle(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

float finiteOrZero(float v) { return std::isfinite(v) ? v : 0.0f; }

} // namespace

void SmoothMouseLook::onEnabled()
{
    // Start from wherever the mission set-up pointed the camera.
    const Vec3 euler = transform().localEulerAngles();
    yaw_ = targetYaw_ = euler.y;
    pitch_ = targetPitch_ = signedAngle(euler.x);
}

void SmoothMouseLook::setLookInput(Vec2 look) { lookInput_ = Vec2(finiteOrZero(look.x), finiteOrZero(look.y)); }

void SmoothMouseLook::setView(float yaw, float pitch)
{
    yaw_ = targetYaw_ = finiteOrZero(yaw);
    pitch_ = targetPitch_ = std::clamp(finiteOrZero(pitch), -maximumY, -minimumY);
    transform().setLocalEulerAngles(Vec3(pitch_, yaw_, 0.0f));
}

void SmoothMouseLook::setSensitivityScale(float scale)
{
    sensitivityScale_ = std::isfinite(scale) ? std::clamp(scale, 0.0f, 1.0f) : 1.0f;
}

void SmoothMouseLook::setPlayerSensitivity(float scale, bool invertY)
{
    playerSensitivity_ = std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
    invertY_ = invertY;
}

void SmoothMouseLook::onFrame()
{
    mouseTurn_ = Vec2(0.0f);
    if (!(time().timeScale > 0.0f)) {
        return;
    }
    const Input& input = engine().input();
    // A mouse's axes carry this frame's movement; a held stick turns at the
    // same speed whatever the frame rate, and slows with the clock as the
    // gun's own turn does, so the two never part.
    const float held = stickSensitivity * time().unscaledDeltaTime * 60.0f * time().timeScale;
    const float scale = sensitivityScale_ * playerSensitivity_;
    // The gun's sway reads the mouse's part, so an inverted look sways it the way the view turns.
    const Vec2 flip(1.0f, invertY_ ? -1.0f : 1.0f);
    mouseTurn_ = Vec2(input.axis(horizontalAxis), input.axis(verticalAxis)) * flip * sensitivity * scale;
    const Vec2 turn = mouseTurn_ + lookInput_ * flip * held * scale;
    targetYaw_ += turn.x;
    // Screen up is a negative pitch: a turn about the negative right axis.
    targetPitch_ = std::clamp(targetPitch_ - turn.y, -maximumY, -minimumY);
    const float t = std::clamp(smoothing, 0.0f, 1.0f);
    yaw_ += (targetYaw_ - yaw_) * t;
    pitch_ += (targetPitch_ - pitch_) * t;
    transform().setLocalEulerAngles(Vec3(pitch_, yaw_, 0.0f));
}

namespace {
const Registration<SmoothMouseLook> registration("SmoothMouseLook", [](TypeBuilder<SmoothMouseLook>& t) {
    t.field("sensitivity", &SmoothMouseLook::sensitivity)
        .field("minimumY", &SmoothMouseLook::minimumY)
        .field("maximumY", &SmoothMouseLook::maximumY)
        .field("smoothing", &SmoothMouseLook::smoothing)
        .inputField("horizontalAxis", &SmoothMouseLook::horizontalAxis, InputKind::Axis)
        .inputField("verticalAxis", &SmoothMouseLook::verticalAxis, InputKind::Axis)
        .field("stickSensitivity", &SmoothMouseLook::stickSensitivity);
});
} // namespace

} // namespace eng
