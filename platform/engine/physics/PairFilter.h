#pragma once

// Private to the physics layer: only its .cpp files include this.

#include <btBulletCollisionCommon.h>

namespace eng {

// Decides which pairs the broadphase hands on: solid pairs need a dynamic
// body, trigger pairs any body, and the parts of one body never meet.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

} // namespace eng
