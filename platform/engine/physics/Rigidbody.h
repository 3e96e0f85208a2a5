#pragma once

#include "platform/engine/core/Math.h"
#include "platform/engine/core/SubsystemMember.h"

namespace eng {

class PhysicsRoster;
class PhysicsWorld;
struct BodyRecord;

class Rigidbody;
extern template class SubsystemMember<Rigidbody, PhysicsWorld>; // in Rigidbody.cpp

// How a push is measured: a force acts over one physics step, an impulse at
// once; the Acceleration and VelocityChange forms ignore the mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Makes its object, and the colliders on it and below it, a simulated body.
// A dynamic body writes its pose to the transform after each physics step; a
// kinematic one follows its transform and pushes what it meets.
class Rigidbody : public SubsystemMember<Rigidbody, PhysicsWorld> {
public:
    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;
    // Slowing of the linear and angular velocity, per second.
    float drag = 0.0f;
    float angularDrag = 0.05f;

    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    // Degrees per second about each world axis.
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& degreesPerSecond);

    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    // A push away from `position` that falls off linearly to nothing at
    // `radius` (a radius of 0 pushes with the full force at any distance). For
    // the direction the explosion is taken `upwardsModifier` below its real
    // position, which throws bodies upwards.
    void addExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // Where the body is to be after the next physics step.
    void movePosition(const Vec3& position);
    void moveRotation(const Quat& rotation);

    bool isSleeping() const;
    void sleep();
    void wakeUp();

private:
    friend class PhysicsWorld;
    friend class PhysicsRoster;
    friend class JointRoster;
    friend struct BulletBodyAccess;

    PhysicsWorld* world_ = nullptr;
    BodyRecord* record_ = nullptr;
    // Kept while the body is outside a world, and handed to it on entry.
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
};

} // namespace eng
