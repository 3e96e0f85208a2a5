#pragma once

// Private to the physics layer: only its .cpp files include this.

#include <optional>

#include <btBulletCollisionCommon.h>

namespace eng {

// How far apart two convex shapes are, negative while they overlap, or
// nothing when they are more than `within` apart. Spheres against spheres
// and boxes, the common case of detection volumes, are worked out directly;
// other pairs go through Bullet's GJK and EPA, as its own convex test does.
std::optional<btScalar> convexDistance(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                                       const btTransform& poseB, btScalar within);

} // namespace eng
