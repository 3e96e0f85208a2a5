#pragma once

// Private to the vehicle kit: only its .cpp files include this.

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include "platform/engine/physics/PhysicsQuery.h"

namespace eng {

class PhysicsWorld;

// The wheels' rays go through the engine's own ray casts, so they see the
// scene exactly as every other query does, and pass through the chassis
// (whose layers they leave out) and through trigger volumes.
class WheelRays : public btVehicleRaycaster {
public:
    WheelRays(const PhysicsWorld& world, LayerMask layers) : world_(world), layers_(layers) {}

    // Non-null when the ray hits; the raycast vehicle only asks whether it did.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    const PhysicsWorld& world_;
    LayerMask layers_;
};

} // namespace eng
