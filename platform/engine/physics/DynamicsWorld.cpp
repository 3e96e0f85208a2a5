#include "platform/engine/physics/DynamicsWorld.h"

#include <cstdlib>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace eng {

void DynamicsWorld::performDiscreteCollisionDetection()
{
    btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
    reshapeFixedTree();
    triggers_.findOverlaps();
}

// A few objects coming and going are left to Bullet's own upkeep; a change
// of a quarter of the tree or more rebuilds it from the top.
void DynamicsWorld::reshapeFixedTree()
{
    // The physics world always builds its broadphase as a dynamic tree.
    btDbvt& fixed = static_cast<btDbvtBroadphase*>(getBroadphase())->m_sets[1];
    if (std::abs(fixed.m_leaves - fixedLeavesShaped_) * 4 <= fixedLeavesShaped_) {
        return;
    }
    fixed.optimizeTopDown();
    fixedLeavesShaped_ = fixed.m_leaves;
}

} // namespace eng
