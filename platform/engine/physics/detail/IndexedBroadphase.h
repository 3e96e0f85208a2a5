#pragma once

// Private to the physics layer: only its .cpp files include this.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include "platform/engine/physics/detail/RayGrid.h"

namespace eng {

// Bullet's broadphase of two bounding-volume trees, which also files every
// box it holds in a grid for ray casts.
class IndexedBroadphase : public btDbvtBroadphase {
public:
    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;

    const RayGrid& rays() const { return rays_; }

private:
    RayGrid rays_;
};

} // namespace eng
