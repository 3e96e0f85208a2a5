#pragma once

#include <optional>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/physics/PhysicsQuery.h"

class btCollisionWorld;

namespace eng {

class Collider;
class TriggerVolumes;

// The questions game code asks of the world between steps: what a ray hits
// first, and what touches a sphere. Colliders that are leaving, on layers
// outside the mask or, unless asked, triggers are never an answer.
class WorldQueries {
public:
    WorldQueries(btCollisionWorld& world, const TriggerVolumes& triggers) : world_(world), triggers_(triggers) {}

    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                      LayerMask layerMask, QueryTriggers triggers) const;
    std::vector<Collider*> overlapSphere(const Vec3& center, float radius, LayerMask layerMask,
                                         QueryTriggers triggers) const;

private:
    btCollisionWorld& world_;
    const TriggerVolumes& triggers_;
};

} // namespace eng
