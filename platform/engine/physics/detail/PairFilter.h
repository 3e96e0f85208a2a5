#pragma once

// Private to the physics layer: only its .cpp files include this.

#include <btBulletCollisionCommon.h>

namespace eng {

// Decides which pairs the broadphase hands on: the world holds only solid
// colliders (triggers are TriggerVolumes'), whose pairs need a dynamic body;
// the parts of one body never meet.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

} // namespace eng
