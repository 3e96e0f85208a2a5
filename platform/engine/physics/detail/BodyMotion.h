#pragma once

// Private to the physics layer: only its .cpp files include this.

#include "platform/engine/core/Math.h"
#include "platform/engine/physics/Rigidbody.h"

namespace eng {

struct BodyRecord;

// What game code does to a body between steps: reads and sets its
// velocities, pushes it, queues a move, puts it to sleep or wakes it.
// Angles are in degrees here and in radians in Bullet.
class BodyMotion {
public:
    static Vec3 velocity(const BodyRecord& b);
    static void setVelocity(BodyRecord& b, const Vec3& v);
    static Vec3 angularVelocity(const BodyRecord& b);
    static void setAngularVelocity(BodyRecord& b, const Vec3& degreesPerSecond);

    static void push(BodyRecord& b, const Vec3& force, const Vec3* worldPoint, ForceMode mode);
    static void explode(BodyRecord& b, float force, const Vec3& position, float radius, float upwardsModifier,
                        ForceMode mode);
    static void move(BodyRecord& b, const Vec3* position, const Quat* rotation);

    static bool sleeping(const BodyRecord& b);
    static void setSleeping(BodyRecord& b, bool sleeping);
};

} // namespace eng
