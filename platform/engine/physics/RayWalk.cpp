#include "platform/engine/physics/RayWalk.h"

#include <algorithm>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <LinearMath/btAabbUtil2.h>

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

// A node still to visit and where the ray enters its box.
struct Pending {
    const btDbvtNode* node;
    btScalar at;
};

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

void RayWalk::closest(btCollisionWorld::RayResultCallback& result) const
{
    // The physics world always builds its broadphase as a dynamic tree.
    auto& broadphase = *static_cast<btDbvtBroadphase*>(const_cast<btCollisionWorld&>(world_).getBroadphase());
    LeafTester tester(from_, to_, result);
    for (const btDbvt& tree : broadphase.m_sets) {
        walkTree(tree, tester, result);
    }
}

void RayWalk::closestTrigger(const btDbvt& triggers, btCollisionWorld::RayResultCallback& result) const
{
    TriggerTester tester(from_, to_, result);
    walkTree(triggers, tester, result);
}

// Depth first, the nearer child first; a box entered beyond the closest hit
// so far cannot hold a closer one.
void RayWalk::walkTree(const btDbvt& tree, btDbvt::ICollide& tester,
                       const btCollisionWorld::RayResultCallback& result) const
{
    thread_local std::vector<Pending> pending;
    pending.clear();
    auto limit = [&] { return result.m_closestHitFraction * length_; };
    btScalar at = 0;
    if (tree.m_root && enters(tree.m_root->volume, limit(), at)) {
        pending.push_back({tree.m_root, at});
    }
    while (!pending.empty() && result.m_closestHitFraction > btScalar(0)) {
        const Pending next = pending.back();
        pending.pop_back();
        if (next.at > limit()) {
            continue;
        }
        if (next.node->isleaf()) {
            tester.Process(next.node);
            continue;
        }
        Pending children[2];
        int reached = 0;
        for (const btDbvtNode* child : next.node->childs) {
            if (enters(child->volume, limit(), at)) {
                children[reached++] = {child, at};
            }
        }
        if (reached == 2 && children[0].at < children[1].at) {
            std::swap(children[0], children[1]); // the nearer one goes on top
        }
        pending.insert(pending.end(), children, children + reached);
    }
}

bool RayWalk::enters(const btDbvtVolume& box, btScalar limit, btScalar& at) const
{
    const btVector3 bounds[2] = {box.Mins(), box.Maxs()};
    return btRayAabb2(from_.getOrigin(), inverseDirection_, signs_, bounds, at, 0, limit);
}

} // namespace eng
