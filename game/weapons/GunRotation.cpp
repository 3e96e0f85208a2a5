/*
 * Turns the gun holder each frame towards a target made of the starting heading, the accumulated
 * aim angles and the recoil. onStarted finds the player through the main camera's CameraKick and
 * takes over the starting view; onFrame adds the input and mouse turns, clamps the sums and eases
 * the holder towards the result. A positive rotationY looks up.
 */
#include "game/weapons/GunRotation.h"

#include <cmath>

#include "game/weapons/CameraKick.h"
#include "game/player/InputControl.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/fps_kit.h"

namespace sniper {

namespace {
constexpr char kMainCamera[] = "Main Camera";
}

float GunRotation::ClampAngle(float angle, float min, float max)
{
    // fmod keeps the sign of the angle: -360 < result < 360.
    const float reduced = std::fmod(angle, 360.0f);
    // Before the clamp, 725 gives 5 and -370 gives -10. min must not exceed max.
    return std::clamp(reduced, min, max);
}

void GunRotation::onStarted()
{
    eng::GameObject* camera = scene().find(kMainCamera);
    if (auto* kick = camera ? camera->getComponent<CameraKick>() : nullptr) {
        playerObj = kick->playerObj;
    }
    InputComponent = playerObj ? playerObj->getComponent<InputControl>() : nullptr;
    if (auto* body = getComponent<eng::Rigidbody>()) {
        // Physics must not turn the holder, since onFrame sets its rotation.
        body->freezeRotation = true;
    }
    myTransform = &transform();
    const eng::Vec3 view = camera ? camera->transform().eulerAngles() : eng::Vec3(0.0f);
    // Only the heading goes in here. The pitch goes into rotationY, where the limits apply: a
    // view.x of 350 counts as -10 and gives a rotationY of 10.
    originalRotation = eng::quatFromEuler(eng::Vec3(0.0f, view.y, 0.0f));
    // A mission may start the view tilted; the gun starts on it, not level.
    rotationY = -(view.x > 180.0f ? view.x - 360.0f : view.x);
    sensitivityAmt = sensitivity;
}

float GunRotation::zoomShare() const
{
    const auto* sights = playerObj ? playerObj->getComponent<eng::IronSights>() : nullptr;
    return sights ? sights->fovShare() : 1.0f;
}

eng::Vec2 GunRotation::mouseTurn() const
{
    const auto* look = playerObj ? playerObj->getComponentInChildren<eng::SmoothMouseLook>() : nullptr;
    return look ? look->mouseTurn() : eng::Vec2(0.0f);
}

void GunRotation::onFrame()
{
    const eng::Time& t = time();
    if (t.timeScale <= 0.0f || t.smoothDeltaTime <= 0.0f) {
        engine().input().setCursorLocked(false);
        return;
    }
    // The kit's zoom slows the turn with the field of view.
    sensitivityAmt = sensitivity * zoomShare();
    const float s = sensitivityAmt * t.timeScale;
    const InputControl* in = InputComponent.get();
    const float lookX = in ? in->lookX : 0.0f;
    const float lookY = in ? in->lookY : 0.0f;
    const eng::Vec2 mouse = mouseTurn();
    // The mouse turn is added as it comes, without the sensitivity or timeScale in s.
    rotationX += lookX * s + mouse.x;
    rotationY += lookY * s + mouse.y;
    // Recoil past the limit is folded into the aim and cleared, which leaves their sum unchanged
    // until the clamp below.
    if (recoilY > maximumY - lookY * s) {
        rotationY += recoilY;
        recoilY = 0.0f;
    }
    if (recoilX > maximumX - lookX * s) {
        rotationX += recoilX;
        recoilX = 0.0f;
    }
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    // The limits shift by the recoil so that the sum stays in range: with recoilY 5, rotationY may
    // run from -90 to 80, and the sum from -85 to 85.
    rotationY = ClampAngle(rotationY, minimumY - recoilY, maximumY - recoilY);
    const eng::Quat target = originalRotation * eng::angleAxis(rotationX + recoilX, eng::kUp) *
                             eng::angleAxis(rotationY + recoilY, -eng::kRight);
    // The factor is held to 1: a long frame or a slowed clock must not carry the turn past its target.
    const float factor = smoothSpeed * t.smoothDeltaTime * 60.0f / t.timeScale;
    // With smoothSpeed 0.35 and timeScale 1, a smoothed step of 1/60 gives a factor of 0.35; a
    // step of 1/20 gives 1.05, which is held to 1.
    const eng::Quat turned = eng::slerpClamped(transform().rotation(), target, factor);
    const eng::Vec3 euler = eng::eulerFromQuat(turned);
    transform().setEulerAngles(eng::Vec3(euler.x, euler.y, 0.0f));
}

namespace {
const eng::Registration<GunRotation> registration("GunRotation", [](eng::TypeBuilder<GunRotation>& t) {
    t.field("sensitivity", &GunRotation::sensitivity)
        .field("minimumX", &GunRotation::minimumX)
        .field("maximumX", &GunRotation::maximumX)
        .field("minimumY", &GunRotation::minimumY)
        .field("maximumY", &GunRotation::maximumY)
        .field("smoothSpeed", &GunRotation::smoothSpeed)
        .field("recoilX", &GunRotation::recoilX)
        .field("recoilY", &GunRotation::recoilY);
});
} // namespace

} // namespace sniper
