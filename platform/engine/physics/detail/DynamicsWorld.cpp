#include "platform/engine/physics/detail/DynamicsWorld.h"

#include <cstdlib>

#include "platform/engine/physics/detail/BulletInternals.h"
#include "platform/engine/physics/detail/TreeShaper.h"

namespace eng {

void DynamicsWorld::performDiscreteCollisionDetection()
{
    btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
    reshapeFixedTree();
    triggers_.findOverlaps();
}

// A few objects coming and going are left to Bullet's own upkeep; once a
// quarter of the tree has come or gone (a new level is all of it, even one
// the same size as the last) it is rebuilt from the top.
void DynamicsWorld::reshapeFixedTree()
{
    btDbvt& fixed = BulletInternals::stillTree(*getBroadphase());
    fixedChurn_ += std::abs(fixed.m_leaves - fixedLeavesSeen_);
    fixedLeavesSeen_ = fixed.m_leaves;
    if (fixedChurn_ * 4 <= fixedLeavesShaped_) {
        return;
    }
    TreeShaper::reshape(fixed);
    fixedLeavesShaped_ = fixed.m_leaves;
    fixedChurn_ = 0;
}

} // namespace eng
