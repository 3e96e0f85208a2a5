#pragma once

#include <array>
#include <optional>

#include "platform/engine/scene/Component.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/physics/PhysicsQuery.h"
#include "platform/fps_kit/WalkerInput.h"

namespace eng {

class Collider;
class PhysicsWorld;

// The first-person body: an upright capsule around its object's position that
// stands on the colliders below it, walks and sprints by the movement input
// relative to the way the object faces (or its given heading), climbs
// steps up to `stepHeight`, slides along walls, jumps and falls. It moves its
// object's transform every physics step (a kinematic rigidbody on the object
// follows it).
//
// The walker's rays pass through trigger volumes and through the colliders of
// its own object and children.
class BodyWalker : public Component {
public:
    float walkSpeed = 4.0f;
    float sprintSpeed = 7.0f;
    // Upward speed at take-off, metres per second.
    float jumpSpeed = 5.0f;
    float gravity = 9.81f;
    float radius = 0.4f;
    // The capsule's height, caps included; the object's position is its middle.
    float height = 2.0f;
    float stepHeight = 0.4f;
    // A fall longer than this sends "ApplyDamage" to the object, with
    // `fallDamageMultiplier` per metre beyond it; 0 or less: falls do not hurt.
    float fallDamageThreshold = 0.0f;
    float fallDamageMultiplier = 10.0f;

    void setInput(const WalkerInput& input);
    const WalkerInput& input() const { return input_; }
    // Where "forwards" points: the look's heading, which turns while the body
    // does not. Without one, the way the body's own object faces.
    void setHeading(std::optional<Vec3> forward) { heading_ = forward; }
    // Death and restarts take the controls away; gravity still acts.
    void setInputEnabled(bool enabled);
    bool inputEnabled() const { return inputEnabled_; }

    bool grounded() const { return grounded_; }
    bool jumping() const { return jumping_; }
    bool sprinting() const { return sprinting_; }
    // The sideways movement input the body obeys (0 while the controls are off).
    float inputX() const { return inputEnabled_ ? clampAxis(input_.moveX) : 0.0f; }
    float inputY() const { return inputEnabled_ ? clampAxis(input_.moveY) : 0.0f; }
    // Height lost in the last fall, from its highest point to the ground, set on landing.
    float fallingDistance() const { return fallingDistance_; }
    // Height lost so far in the fall under way; 0 on the ground.
    float currentFallDistance() const { return grounded_ ? 0.0f : fallTop_ - feetY(); }
    // Game time of the last landing.
    double landingTime() const { return landingTime_; }
    Vec3 velocity() const { return velocity_; }
    // This body does not lean; the camera code reads them all the same.
    float leanOffset() const { return 0.0f; }
    float leanAmount() const { return 0.0f; }

protected:
    void onEnabled() override;
    void onPhysicsStep() override;

private:
    static float clampAxis(float v);
    float feetY() const;
    Vec3 wantedHorizontalVelocity();
    Vec3 slideAlongWalls(const PhysicsWorld& world, const Vec3& center, Vec3 move) const;
    Vec3 pushOutOfWalls(const PhysicsWorld& world, Vec3 center) const;
    std::array<float, 3> wallLevels() const;
    std::optional<float> groundBelow(const PhysicsWorld& world, const Vec3& center, float reach) const;
    std::optional<RaycastHit> cast(const PhysicsWorld& world, Vec3 origin, const Vec3& direction, float length) const;
    bool isOwnCollider(const Collider& c) const;
    void land(float groundY);

    WalkerInput input_;
    std::optional<Vec3> heading_;
    bool inputEnabled_ = true;
    bool jumpWanted_ = false;
    bool grounded_ = false;
    bool jumping_ = false;
    bool sprinting_ = false;
    float verticalSpeed_ = 0.0f;
    Vec3 velocity_{0.0f};
    float fallTop_ = 0.0f;
    float fallingDistance_ = 0.0f;
    double landingTime_ = 0.0;
    bool reportedNoPhysics_ = false;
};

} // namespace eng
