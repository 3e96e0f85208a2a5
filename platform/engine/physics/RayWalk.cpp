#include "platform/engine/physics/RayWalk.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include "platform/engine/physics/PhysicsRecords.h"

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
        auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
        if (result.needsCollision(proxy)) {
            test(*static_cast<btCollisionObject*>(proxy->m_clientObject));
        }
    }

    void test(btCollisionObject& object)
    {
        if (result.m_closestHitFraction == btScalar(0)) {
            return; // nothing can come closer
        }
        btCollisionWorld::rayTestSingle(rayFrom, rayTo, &object, object.getCollisionShape(), object.getWorldTransform(),
                                        result);
    }
};

// Trigger leaves hold records; the result callback checks their layers.
struct TriggerTester : LeafTester {
    using LeafTester::LeafTester;

    void Process(const btDbvtNode* leaf) override { test(*static_cast<ColliderRecord*>(leaf->data)->object); }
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
    for (const btDbvt& tree : broadphase.m_sets) {
        walkTree(tree, reach, tester);
    }
}

void RayWalk::walkTriggers(const btDbvt& triggers, btScalar reach, btCollisionWorld::RayResultCallback& result) const
{
    TriggerTester tester(from_, to_, result);
    walkTree(triggers, reach, tester);
}

void RayWalk::walkTree(const btDbvt& tree, btScalar reach, btDbvt::ICollide& tester) const
{
    thread_local btAlignedObjectArray<const btDbvtNode*> stack;
    const btVector3 none(0, 0, 0);
    unsigned int signs[3] = {signs_[0], signs_[1], signs_[2]};
    tree.rayTestInternal(tree.m_root, from_.getOrigin(), to_.getOrigin(), inverseDirection_, signs, reach, none, none,
                         stack, tester);
}

} // namespace eng
