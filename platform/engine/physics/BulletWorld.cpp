/*
 * Sets gravity and the pair filter on the assembled Bullet world, and has overlapping pairs
 * processed in a repeatable order.
 */
#include "platform/engine/physics/BulletWorld.h"

#include "platform/engine/physics/PhysicsWorld.h"

namespace eng {

BulletWorld::BulletWorld()
{
    world_.setGravity(btVector3(0, PhysicsWorld::kGravity, 0));
    broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter_);
    world_.getDispatchInfo().m_deterministicOverlappingPairs = true;
    broadphase_.m_deferedcollide = true;
}

} // namespace eng
