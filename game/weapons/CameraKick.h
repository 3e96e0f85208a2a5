#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/animation/Animation.h"

namespace eng {
class BodyWalker;
class IronSights;
} // namespace eng

namespace sniper {

class FPSPlayer;

// On the main camera, after all per-frame work: carries the camera smoothly
// with the body, returns a kicked rotation to rest, adds the kick and bob
// angles, rolls the view with lean and strafing, and works out the short dip
// of the gun after a landing. It also shows the player's pain jolt and the
// tilt of a dead player's view.
class CameraKick : public eng::Component {
public:
    eng::ObjectRef playerObj;
    eng::Transform* myTransform = nullptr;
    eng::ComponentRef<eng::BodyWalker> FPSWalkerComponent;
    eng::ComponentRef<eng::IronSights> IronsightsComponent;
    eng::ComponentRef<FPSPlayer> FPSPlayerComponent;
    eng::ComponentRef<eng::Animation> AnimationComponent;
    float CameraYawAmt = 0.0f;
    float CameraPitchAmt = 0.0f;
    float CameraRollAmt = 0.0f;
    eng::Vec3 bobAngles{0.0f};
    float returnSpeed = 4.0f;
    bool landState = false;
    float landStartTime = 0.0f;
    float landElapsedTime = 0.0f;
    float landTime = 0.35f;
    float landAmt = 20.0f;
    float landValue = 0.0f;
    float gunDown = 0.0f;
    float dampOriginX = 0.0f;
    float dampOriginY = 0.0f;
    eng::Vec3 tempLerpPos{0.0f};
    eng::Vec3 dampVel{0.0f};
    float camSmoothSpeed = 0.075f;
    float lerpSpeedAmt = 0.0f;
    // The objects whose transforms the camera follows and moves.
    eng::ObjectRef playerObjTransform;
    eng::ObjectRef mainCameraTransform;
    eng::Vec3 targetPos{0.0f};
    float strafeRollAmt = 0.0f;

protected:
    void onStarted() override;
    void onAfterFrame() override;

private:
    void follow(eng::Transform& player, eng::Transform& camera, float dt);
    void settleRotation(eng::Transform& camera, float dt);
    void land(float dt);
    // Pain and death are shown on the camera, over the kick.
    void showPain();

    eng::Vec3 shownJolt_{0.0f};
    float shownTilt_ = 0.0f;
};

} // namespace sniper
