/*
 * Answers Bullet's wheel rays with the engine's own ray cast, turning the two end points into a
 * start, a unit direction and a length, and the hit back into Bullet's terms.
 */
#include "platform/vehicle_physics/detail/WheelRays.h"

#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/vehicle_physics/detail/BulletVectors.h"

namespace eng {

using vehicle::toBt;
using vehicle::toVec;

void* WheelRays::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result)
{
    const btVector3 span = to - from;
    const float length = span.length();
    // A ray without length has no direction, and the divisions by length below would fail.
    if (length <= 0.0f) {
        return nullptr;
    }
    const auto hit = world_.raycast(toVec(from), toVec(span / length), length, layers_, QueryTriggers::Ignore);
    if (!hit) {
        return nullptr;
    }
    result.m_hitPointInWorld = toBt(hit->point);
    result.m_hitNormalInWorld = toBt(hit->normal);
    // Bullet wants a share of the ray: a hit 0.2 along a ray of 0.5 gives 0.4.
    result.m_distFraction = hit->distance / length;
    return hit->collider;
}

} // namespace eng
