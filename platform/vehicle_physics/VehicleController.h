#pragma once

#include <memory>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/ObjectRef.h"

namespace eng {

class GameObject;
class Rigidbody;

// A car on four raycast wheels. It needs a Rigidbody on its object (the
// chassis, whose origin is its centre of mass: keep it low, between the
// wheels, and the car does not roll over in ordinary turns) and colliders on
// the object's own layer, which the wheel rays do not see.
//
// Each physics step it takes the last demands: steering -1 (full left) to 1
// (full right), throttle -1 (full reverse) to 1, brake and handbrake 0 to 1.
// The engine pulls hardest from a standstill and less and less towards
// `topSpeed` forwards and `reverseSpeed` backwards, as a town car's gears
// do; with nothing pulling, the road and the engine slow the car to rest; the steering lock narrows with speed so that a thumb can hold a
// line at speed. The first two wheels steer, the others drive; the handbrake
// locks the driven wheels.
class VehicleController : public Component {
public:
    // Where each wheel hangs from the chassis, in the chassis' own space.
    std::vector<Vec3> wheelPositions{{-0.8f, 0.0f, 1.35f}, {0.8f, 0.0f, 1.35f}, {-0.8f, 0.0f, -1.25f},
                                     {0.8f, 0.0f, -1.25f}};
    // Objects turned and spun with the wheels, in the same order (optional).
    std::vector<ObjectRef> wheelObjects;
    float wheelRadius = 0.38f;
    float suspensionRestLength = 0.3f;
    // Spring and dampers per kilogram of chassis, as the raycast wheels take them.
    float suspensionStiffness = 30.0f;
    float suspensionCompression = 2.4f;
    float suspensionRelaxation = 3.0f;
    // Grip of a tyre: how far beyond its load it can push sideways before it slides.
    float frictionSlip = 2.4f;
    // How much of the sideways push tips the chassis (0 none, 1 all).
    float rollInfluence = 0.08f;
    // Newtons per driven wheel at full throttle from a standstill; the pull
    // falls in step with the speed, to none at the top speed.
    float engineForce = 3150.0f;
    // Newton-seconds per wheel and step at full brake, and on the driven wheels at full handbrake.
    float brakeForce = 48.0f;
    float handbrakeForce = 90.0f;
    // Degrees of steering lock at rest and at top speed.
    float steerAngle = 32.0f;
    float steerAngleAtTopSpeed = 9.0f;
    // How fast the front wheels follow the steering demand, degrees per second.
    float steerRate = 160.0f;
    // Metres per second. With the air's drag the car tops out a little below `topSpeed`.
    float topSpeed = 22.5f;
    float reverseSpeed = 8.0f;
    // Slowing by the air, per metre per second of speed, per second.
    float airDrag = 0.0015f;
    // With no throttle, brake or handbrake: the road's slowing in metres per
    // second each second, and the engine's in metres per second each second
    // per metre per second of speed.
    float rollingResistance = 0.35f;
    float engineBraking = 0.05f;

    VehicleController();
    ~VehicleController() override;

    // The demands the next physics steps use; values beyond their range are clamped.
    void setInput(float steer, float throttle, float brake, float handbrake);
    float steerDemand() const { return steer_; }
    float throttleDemand() const { return throttle_; }
    float brakeDemand() const { return brake_; }
    float handbrakeDemand() const { return handbrake_; }

    // Metres per second along the chassis' forward direction; negative backwards.
    float forwardSpeed() const;
    // In reverse gear: pulled backwards, or rolling backwards with no pull forwards.
    bool reversing() const;
    // The wheels touching the ground at the last step.
    int wheelsOnGround() const;
    // Puts the car back on its wheels where it last stood upright on the
    // ground (where it stands now if it never did), facing as it faced there,
    // at rest.
    void reset();
    // Puts the car on its wheels at `position` (on the ground), facing along
    // `yaw` degrees from +z towards +x, at rest.
    void resetTo(const Vec3& position, float yaw);

protected:
    void onStarted() override;
    void onPhysicsStep() override;
    void onAfterFrame() override;
    void onDisabled() override;

private:
    struct Impl;
    struct Pose {
        Vec3 position{0.0f};
        float yaw = 0.0f;
    };

    bool attach();
    void applyDemands(float dt);
    void holdWhenStopped();
    void applyDrag();
    void applyCoasting(float dt);
    void rememberUprightPose();
    void placeWheelObjects();

    std::unique_ptr<Impl> impl_;
    Rigidbody* rigidbody_ = nullptr;
    float steer_ = 0.0f;
    float throttle_ = 0.0f;
    float brake_ = 0.0f;
    float handbrake_ = 0.0f;
    float steerAngleNow_ = 0.0f; // degrees, following the demand at steerRate
    bool hasUprightPose_ = false;
    Pose uprightPose_;
    float uprightClock_ = 0.0f;
};

} // namespace eng
