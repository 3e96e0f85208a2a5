#pragma once

// Private to the physics layer: only its .cpp files include this.

#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace eng {

// Where a ray first enters a box, found exactly. Bullet's convex casts stop
// short or miss by a share of the box's size, which on a floor a kilometre
// wide is several centimetres: a car's wheels feel that as a bumpy cushion.
// A ray that starts inside the box does not hit it, as with Bullet's casts.
struct RayBox {
    btScalar fraction = 1;   // of the way from `from` to `to`
    btVector3 normal{0, 0, 0}; // in world space, facing the ray

    // False when the ray misses the box (centred on `pose`, `halfExtents` along its axes).
    bool cast(const btTransform& pose, const btVector3& halfExtents, const btVector3& from, const btVector3& to);
};

} // namespace eng
