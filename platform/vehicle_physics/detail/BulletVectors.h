#pragma once

// The vehicle's own way between our vectors and Bullet's: the physics
// layer's conversions are its private business.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>

#include "platform/engine/core/Math.h"

namespace eng::vehicle {

inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat toQuat(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

} // namespace eng::vehicle
