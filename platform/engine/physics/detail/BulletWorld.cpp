#include "platform/engine/physics/detail/BulletWorld.h"

#include "platform/engine/physics/detail/BulletInternals.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace eng {

BulletWorld::BulletWorld()
{
    world_.setGravity(btVector3(0, PhysicsWorld::kGravity, 0));
    broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter_);
    world_.getDispatchInfo().m_deterministicOverlappingPairs = true;
    BulletInternals::deferPairSearch(broadphase_);
    // A moving box reaches half its size ahead, so a body walking on is not
    // taken out of Bullet's tree and put back every step or two.
    broadphase_.setVelocityPrediction(0.5f);
    // Only what moves has its box updated in a step: still colliders sleep
    // (and are updated when game code moves them), so the broadphase keeps
    // them in its tree of fixed objects.
    world_.setForceUpdateAllAabbs(false);
}

} // namespace eng
