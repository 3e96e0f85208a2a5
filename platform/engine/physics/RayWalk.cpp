#include "platform/engine/physics/RayWalk.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace eng {

namespace {

// What Bullet's single-ray callback does with each leaf the walk reaches.
struct LeafTester : btDbvt::ICollide {
    LeafTester(const btTransform& from, const btTransform& to, btCollisionWorld::RayResultCallback& r)
        : rayFrom(from), rayTo(to), result(r)
    {
    }

    const btTransform& rayFrom;
    const btTransform& rayTo;
    btCollisionWorld::RayResultCallback& result;

    void Process(const btDbvtNode* leaf) override
    {
        if (result.m_closestHitFraction == btScalar(0)) {
            return; // nothing can come closer
        }
        auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (result.needsCollision(object->getBroadphaseHandle())) {
            btCollisionWorld::rayTestSingle(rayFrom, rayTo, object, object->getCollisionShape(),
                                            object->getWorldTransform(), result);
        }
    }
};

btScalar inverse(btScalar d) { return d == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / d; }

} // namespace

// The set-up mirrors Bullet's, so the boxes are entered at the same distances.
RayWalk::RayWalk(const btCollisionWorld& world, const btVector3& from, const btVector3& to) : world_(world)
{
    from_.setIdentity();
    from_.setOrigin(from);
    to_.setIdentity();
    to_.setOrigin(to);
    btVector3 direction = to - from;
    direction.normalize();
    inverseDirection_ = btVector3(inverse(direction[0]), inverse(direction[1]), inverse(direction[2]));
    for (int i = 0; i < 3; ++i) {
        signs_[i] = inverseDirection_[i] < btScalar(0);
    }
    length_ = direction.dot(to - from);
}

void RayWalk::walk(btScalar reach, btCollisionWorld::RayResultCallback& result) const
{
    // The physics world always builds its broadphase as a dynamic tree.
    auto& broadphase = *static_cast<btDbvtBroadphase*>(const_cast<btCollisionWorld&>(world_).getBroadphase());
    LeafTester tester(from_, to_, result);
    thread_local btAlignedObjectArray<const btDbvtNode*> stack;
    const btVector3 none(0, 0, 0);
    unsigned int signs[3] = {signs_[0], signs_[1], signs_[2]};
    for (btDbvt& tree : broadphase.m_sets) {
        tree.rayTestInternal(tree.m_root, from_.getOrigin(), to_.getOrigin(), inverseDirection_, signs, reach, none,
                             none, stack, tester);
    }
}

} // namespace eng
