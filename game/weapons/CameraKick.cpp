/*
 * Carries the main camera after the player and builds its view angles in a fixed order.
 * onAfterFrame first moves the camera, then eases its rotation back to rest and adds kick, bob and
 * roll, then works out the landing dip for the iron sights, and adds pain and death last. The jolt
 * and tilt shown in one frame are remembered, so that the next frame can take them out before
 * easing. WeaponBehavior starts a kick by setting CameraPitchAmt while the camera's clip plays.
 */
#include "game/weapons/CameraKick.h"

#include "game/player/FPSPlayer.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/core/Time.h"
#include "platform/fps_kit.h"

namespace sniper {

namespace {
constexpr char kMainCamera[] = "Main Camera";
// Smoothing time while the player's body is not where the camera expects it.
constexpr float kLooseSmoothTime = 0.025f;
constexpr float kFastReturnSpeed = 32.0f;
constexpr float kReturnSpeed = 4.0f;
constexpr float kKickScale = 75.0f;
constexpr float kLandingFall = 1.25f;
} // namespace

void CameraKick::onStarted()
{
    myTransform = &transform();
    playerObjTransform = playerObj;
    eng::GameObject* camera = scene().find(kMainCamera);
    // Falls back to this component's own object when no such camera is found, so the per-frame
    // work still has something to move.
    mainCameraTransform = camera ? camera : &gameObject();
    if (eng::GameObject* player = playerObj.get()) {
        FPSWalkerComponent = player->getComponent<eng::BodyWalker>();
        IronsightsComponent = player->getComponent<eng::IronSights>();
        FPSPlayerComponent = player->getComponent<FPSPlayer>();
    } else {
        reportFault("playerObj is not set");
    }
    AnimationComponent = getComponent<eng::Animation>();
    // The camera starts where it stands, not at the world's origin.
    tempLerpPos = transform().position();
}

void CameraKick::onAfterFrame()
{
    const float dt = time().deltaTime;
    eng::GameObject* player = playerObjTransform.get();
    eng::GameObject* camera = mainCameraTransform.get();
    if (!(time().timeScale > 0.0f) || !(dt > 0.0f) || !player || !camera) {
        return;
    }
    // A kick lasts as long as its clip: once nothing plays, the three amounts drop to zero and the
    // view can come to rest.
    if (!AnimationComponent || !AnimationComponent->isPlaying()) {
        CameraYawAmt = CameraPitchAmt = CameraRollAmt = 0.0f;
    }
    follow(player->transform(), camera->transform(), dt);
    settleRotation(camera->transform(), dt);
    land(dt);
    showPain();
}

void CameraKick::follow(eng::Transform& player, eng::Transform& camera, float dt)
{
    bool inPlace = false;
    if (const FPSPlayer* health = FPSPlayerComponent.get()) {
        const eng::GameObject* parent = player.gameObject().parent();
        // The walker's body is the player object itself.
        inPlace = health->removePrefabRoot ? parent == nullptr : parent == &player.gameObject();
    }
    // The smoothing time itself moves by at most dt, so going from 0.025 to the default 0.075
    // takes 0.05 seconds instead of a jump.
    lerpSpeedAmt = eng::moveTowards(lerpSpeedAmt, inPlace ? camSmoothSpeed : kLooseSmoothTime, dt);
    const float lean = FPSWalkerComponent ? FPSWalkerComponent->leanOffset() : 0.0f;
    targetPos = player.position() + player.right() * lean;
    tempLerpPos = eng::smoothDamp(tempLerpPos, targetPos, dampVel, lerpSpeedAmt, dt);
    // The offsets are added after the smoothing and stay out of tempLerpPos, or they would feed
    // back into the next frame.
    const eng::Vec3 at = tempLerpPos + player.right() * dampOriginX + eng::Vec3(0.0f, dampOriginY, 0.0f);
    // The parent goes first: moving it carries the camera along, and the camera is then set to the
    // exact point.
    if (eng::Transform* parent = camera.parent()) {
        parent->setPosition(at);
    }
    camera.setPosition(at);
}

void CameraKick::settleRotation(eng::Transform& camera, float dt)
{
    returnSpeed = time().timeSinceLevelLoad < 1.0 ? kFastReturnSpeed : kReturnSpeed;
    const bool sprinting = FPSWalkerComponent && FPSWalkerComponent->sprinting();
    if (IronsightsComponent) {
        strafeRollAmt = sprinting ? IronsightsComponent->sprintStrafeRoll : IronsightsComponent->walkStrafeRoll;
    }
    // Only what this frame adds is shown, so the shown jolt and tilt are taken out first.
    eng::Vec3 rest = eng::eulerFromQuat(transform().localRotation());
    rest.x -= shownJolt_.x;
    rest.y -= shownJolt_.y;
    rest.z -= shownTilt_;
    transform().setLocalEulerAngles(rest);
    // At 60 frames a second the normal speed of 4 closes about 1/15 of the remaining angle each
    // frame; the 32 of the first second closes about 8/15.
    transform().setLocalRotation(
        eng::slerpClamped(transform().localRotation(), eng::Quat(1.0f, 0.0f, 0.0f, 0.0f), dt * returnSpeed));

    const eng::Vec3 e = camera.localEulerAngles();
    const float leanAmount = FPSWalkerComponent ? FPSWalkerComponent->leanAmount() : 0.0f;
    const float sideways = FPSWalkerComponent ? FPSWalkerComponent->inputX() : 0.0f;
    // When this component sits on that camera, the added roll works against the easing above. Both
    // scale with dt * returnSpeed, so a leanAmount of 1 settles near -3 degrees at any frame rate.
    camera.setLocalEulerAngles(
        eng::Vec3(e.x - bobAngles.x + CameraPitchAmt * dt * kKickScale,
                  e.y + bobAngles.y + CameraYawAmt * dt * kKickScale,
                  e.z - bobAngles.z + CameraRollAmt * dt * kKickScale - 3.0f * leanAmount * dt * returnSpeed -
                      sideways * strafeRollAmt * dt * returnSpeed));
}

void CameraKick::land(float dt)
{
    const float now = static_cast<float>(time().time);
    landElapsedTime = now - landStartTime;
    // The fall under way: standing still on the ground is not a fresh landing.
    const float falling = FPSWalkerComponent ? FPSWalkerComponent->currentFallDistance() : 0.0f;
    const bool jumping = FPSWalkerComponent && FPSWalkerComponent->jumping();
    // The "otherwise" belongs to the outer test: only once the player is
    // off the ground again does a finished dip make way for the next one.
    if (falling < kLandingFall && !jumping) {
        if (!landState) {
            landStartTime = now;
            landState = true;
        }
    } else if (landState && landElapsedTime >= landTime) {
        landState = false;
    }
    if (landElapsedTime < landTime) {
        // Down for the first half, up for the second: with the defaults of 0.35 and 20, landValue
        // falls to about -3.5 and climbs back, so gunDown bottoms near -0.036, or -0.018 when
        // zoomed.
        landValue += (landElapsedTime > landTime * 0.5f ? landAmt : -landAmt) * dt;
    } else {
        landValue = 0.0f;
    }
    const bool zoomed = FPSPlayerComponent && FPSPlayerComponent->zoomed;
    gunDown = landValue / (zoomed ? 192.0f : 96.0f);
    if (IronsightsComponent) {
        IronsightsComponent->jumpOffset = gunDown;
    }
}

void CameraKick::showPain()
{
    const FPSPlayer* player = FPSPlayerComponent.get();
    if (!player) {
        return;
    }
    // Kept for settleRotation, which subtracts these same values next frame; otherwise the jolt
    // would pile up on itself.
    shownJolt_ = player->painJolt();
    shownTilt_ = player->deathTilt();
    const eng::Vec3 e = eng::eulerFromQuat(transform().localRotation());
    transform().setLocalEulerAngles(eng::Vec3(e.x + shownJolt_.x, e.y + shownJolt_.y, e.z + shownTilt_));
}

namespace {
const eng::Registration<CameraKick> registration("CameraKick", [](eng::TypeBuilder<CameraKick>& t) {
    t.field("playerObj", &CameraKick::playerObj)
        .field("returnSpeed", &CameraKick::returnSpeed)
        .field("landTime", &CameraKick::landTime)
        .field("landAmt", &CameraKick::landAmt)
        .field("dampOriginX", &CameraKick::dampOriginX)
        .field("dampOriginY", &CameraKick::dampOriginY)
        .field("camSmoothSpeed", &CameraKick::camSmoothSpeed)
        .field("CameraYawAmt", &CameraKick::CameraYawAmt)
        .field("CameraPitchAmt", &CameraKick::CameraPitchAmt)
        .field("CameraRollAmt", &CameraKick::CameraRollAmt);
});
} // namespace

} // namespace sniper
