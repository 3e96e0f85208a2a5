#pragma once

// Private to the physics layer: only its .cpp files include this, so the
// game never sees a Bullet type.

#include <cmath>

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/engine/core/Math.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsQuery.h"
#include "platform/engine/physics/Rigidbody.h"

namespace eng {

inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toQuat(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// Bullet's collision groups are our layer masks, bit for bit.
inline int groupOf(LayerMask bits) { return static_cast<int>(bits); }

inline bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Close enough that pushing the pose again would only add noise.
inline bool samePose(const btTransform& a, const btTransform& b)
{
    const btVector3 d = a.getOrigin() - b.getOrigin();
    const float tolerance = 1.0e-5f * (1.0f + a.getOrigin().length());
    return d.length2() <= tolerance * tolerance &&
           std::abs(a.getRotation().dot(b.getRotation())) >= 1.0f - 1.0e-6f;
}

// Where the collider's shape sits in the world: its offset centre scales with its object.
inline btTransform colliderPose(const Collider& c)
{
    const Transform& t = c.transform();
    const Quat rotation = t.rotation();
    const Vec3 origin = t.position() + rotation * (c.center * t.lossyScale());
    return btTransform(toBt(rotation), toBt(origin));
}

inline btTransform bodyPose(const Rigidbody& rb)
{
    const Transform& t = rb.transform();
    return btTransform(toBt(t.rotation()), toBt(t.position()));
}

} // namespace eng
