#include "platform/engine/physics/detail/RayWalk.h"

#include <algorithm>
#include <vector>

#include <LinearMath/btAabbUtil2.h>

#include "platform/engine/physics/detail/IndexedBroadphase.h"
#include "platform/engine/physics/detail/PhysicsRecords.h"
#include "platform/engine/physics/detail/RayBox.h"

namespace eng {

namespace {

// What Bullet's own ray walk does with each object it reaches.
struct ObjectTester {
    ObjectTester(const btTransform& from, const btTransform& to, btCollisionWorld::RayResultCallback& r)
        : rayFrom(from), rayTo(to), result(r)
    {
    }

    const btTransform& rayFrom;
    const btTransform& rayTo;
    btCollisionWorld::RayResultCallback& result;

    void testProxy(btBroadphaseProxy& proxy)
    {
        if (result.needsCollision(&proxy)) {
            test(*static_cast<btCollisionObject*>(proxy.m_clientObject));
        }
    }

    void test(btCollisionObject& object)
    {
        const btCollisionShape* shape = object.getCollisionShape();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            testBox(object, static_cast<const btBoxShape&>(*shape));
            return;
        }
        btCollisionWorld::rayTestSingle(rayFrom, rayTo, &object, shape, object.getWorldTransform(), result);
    }

    // Floors and walls are boxes of their own: their hits are found exactly.
    void testBox(btCollisionObject& object, const btBoxShape& box)
    {
        RayBox hit;
        if (!hit.cast(object.getWorldTransform(), box.getHalfExtentsWithMargin(), rayFrom.getOrigin(),
                      rayTo.getOrigin()) ||
            hit.fraction >= result.m_closestHitFraction) {
            return;
        }
        btCollisionWorld::LocalRayResult local(&object, nullptr, hit.normal, hit.fraction);
        result.addSingleResult(local, true);
    }
};

// Trigger leaves hold records; the result callback checks their layers.
struct TriggerTester : btDbvt::ICollide {
    explicit TriggerTester(ObjectTester& o) : objects(o) {}

    ObjectTester& objects;

    void Process(const btDbvtNode* leaf) override { objects.test(*static_cast<ColliderRecord*>(leaf->data)->object); }
};

// The boxes the grid offers, each tested if the ray enters it before the
// closest hit so far.
struct GridTester : RayGrid::Visitor {
    GridTester(const RayWalk& w, ObjectTester& t, const btCollisionWorld::RayResultCallback& r)
        : walk(w), tester(t), result(r)
    {
    }

    const RayWalk& walk;
    ObjectTester& tester;
    const btCollisionWorld::RayResultCallback& result;

    void visit(btBroadphaseProxy& proxy) override
    {
        btScalar at = 0;
        if (walk.enters(btDbvtVolume::FromMM(proxy.m_aabbMin, proxy.m_aabbMax), reach(), at)) {
            tester.testProxy(proxy);
        }
    }
    btScalar reach() const override { return walk.limit(result); }
};

// A function object rather than a function, so the heap's comparisons inline.
struct FartherFirst {
    bool operator()(const RayWalk::Pending& a, const RayWalk::Pending& b) const { return a.at > b.at; }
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

void RayWalk::closest(const btDbvt* triggers, btCollisionWorld::RayResultCallback& result) const
{
    // The physics world always builds this broadphase.
    const auto& broadphase = *static_cast<const IndexedBroadphase*>(world_.getBroadphase());
    ObjectTester objects(from_, to_, result);
    GridTester grid(*this, objects, result);
    broadphase.rays().walk(from_.getOrigin(), to_.getOrigin(), grid);
    if (!triggers) {
        return;
    }
    TriggerTester triggerObjects(objects);
    walk(triggers->m_root, triggerObjects, result);
}

// Nearest box first: the pending nodes are a heap ordered by where the ray
// enters them, so the walk can stop once the nearest of them starts beyond
// the closest hit so far (perhaps one of the grid's objects), which no box
// behind it can beat.
void RayWalk::walk(const btDbvtNode* root, btDbvt::ICollide& tester,
                   const btCollisionWorld::RayResultCallback& result) const
{
    thread_local std::vector<Pending> pending;
    pending.clear();
    btScalar at = 0;
    if (root && enters(root->volume, limit(result), at)) {
        pending.push_back({root, at});
    }
    while (!pending.empty() && result.m_closestHitFraction > btScalar(0)) {
        std::pop_heap(pending.begin(), pending.end(), FartherFirst{});
        const Pending next = pending.back();
        pending.pop_back();
        if (next.at > limit(result)) {
            break;
        }
        descend(pending, next, tester, result);
    }
}

// Follows the nearer child down while it is still the nearest box pending,
// so most steps down a tree cost no heap operation; a farther child waits in
// the heap.
void RayWalk::descend(std::vector<Pending>& pending, Pending next, btDbvt::ICollide& tester,
                      const btCollisionWorld::RayResultCallback& result) const
{
    while (!next.node->isleaf()) {
        const btScalar reach = limit(result);
        Pending child[2] = {{next.node->childs[0], 0}, {next.node->childs[1], 0}};
        const bool entered0 = enters(child[0].node->volume, reach, child[0].at);
        const bool entered1 = enters(child[1].node->volume, reach, child[1].at);
        if (!entered0 && !entered1) {
            return;
        }
        const bool firstNearer = entered0 && (!entered1 || child[0].at <= child[1].at);
        const Pending& nearer = firstNearer ? child[0] : child[1];
        if (entered0 && entered1) {
            push(pending, firstNearer ? child[1] : child[0]);
        }
        if (!pending.empty() && pending.front().at < nearer.at) {
            push(pending, nearer);
            return;
        }
        next = nearer;
    }
    tester.Process(next.node);
}

void RayWalk::push(std::vector<Pending>& pending, const Pending& p)
{
    pending.push_back(p);
    std::push_heap(pending.begin(), pending.end(), FartherFirst{});
}

btScalar RayWalk::limit(const btCollisionWorld::RayResultCallback& result) const
{
    return result.m_closestHitFraction * length_;
}

bool RayWalk::enters(const btDbvtVolume& box, btScalar limit, btScalar& at) const
{
    const btVector3 bounds[2] = {box.Mins(), box.Maxs()};
    return btRayAabb2(from_.getOrigin(), inverseDirection_, signs_, bounds, at, 0, limit);
}

} // namespace eng
