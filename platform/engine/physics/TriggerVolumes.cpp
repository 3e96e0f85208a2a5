#include "platform/engine/physics/TriggerVolumes.h"

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include "platform/engine/physics/PhysicsRecords.h"

namespace eng {

namespace {

// The pair rules of the world's own pairs: never two parts of one body, and
// a trigger meets nothing unless one side moves with a rigidbody. Every
// object joins the world with a full mask, so layers never keep pairs apart.
bool mayPair(const btCollisionObject& trigger, const btCollisionObject& other)
{
    if (trigger.getUserIndex3() != 0 && trigger.getUserIndex3() == other.getUserIndex3()) {
        return false;
    }
    return ((trigger.getUserIndex2() | other.getUserIndex2()) & kMovingFlag) != 0;
}

// Hands each world object a trigger's box reaches to the measure.
struct WorldLeaves : btDbvt::ICollide {
    WorldLeaves(btCollisionDispatcher& d, TriggerOverlaps& o, btCollisionObject& t) : dispatcher(d), overlaps(o), trigger(t) {}

    btCollisionDispatcher& dispatcher;
    TriggerOverlaps& overlaps;
    btCollisionObject& trigger;

    void Process(const btDbvtNode* leaf) override
    {
        auto& other = *static_cast<btCollisionObject*>(static_cast<btBroadphaseProxy*>(leaf->data)->m_clientObject);
        if (mayPair(trigger, other) && dispatcher.needsCollision(&trigger, &other)) {
            overlaps.test(trigger, other);
        }
    }
};

// Hands each pair of triggers whose boxes meet to the measure, once.
struct TriggerPairs : btDbvt::ICollide {
    TriggerPairs(btCollisionDispatcher& d, TriggerOverlaps& o) : dispatcher(d), overlaps(o) {}

    btCollisionDispatcher& dispatcher;
    TriggerOverlaps& overlaps;

    void Process(const btDbvtNode* a, const btDbvtNode* b) override
    {
        if (a == b) {
            return;
        }
        auto& first = *static_cast<ColliderRecord*>(a->data)->object;
        auto& second = *static_cast<ColliderRecord*>(b->data)->object;
        if (mayPair(first, second) && dispatcher.needsCollision(&first, &second)) {
            overlaps.test(first, second);
        }
    }
};

} // namespace

void TriggerVolumes::add(ColliderRecord& r)
{
    r.triggerLeaf = tree_.insert(boxOf(*r.object), &r);
    members_.push_back(&r);
}

void TriggerVolumes::remove(ColliderRecord& r)
{
    if (!r.triggerLeaf) {
        return;
    }
    tree_.remove(r.triggerLeaf);
    r.triggerLeaf = nullptr;
    std::erase(members_, &r);
}

btDbvtVolume TriggerVolumes::boxOf(const btCollisionObject& o)
{
    btVector3 min;
    btVector3 max;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), min, max);
    return btDbvtVolume::FromMM(min, max);
}

void TriggerVolumes::findOverlaps()
{
    overlaps_.clear();
    refreshBoxes();
    for (ColliderRecord* r : members_) {
        findAgainstWorld(*r);
    }
    findBetweenTriggers();
}

// A leaf keeps a box a little larger than its trigger, as Bullet's
// broadphase does, so a trigger creeping along is not reinserted every step.
void TriggerVolumes::refreshBoxes()
{
    for (ColliderRecord* r : members_) {
        btDbvtVolume box = boxOf(*r->object);
        tree_.update(r->triggerLeaf, box, gDbvtMargin);
    }
}

void TriggerVolumes::findAgainstWorld(ColliderRecord& trigger)
{
    auto& broadphase = static_cast<btDbvtBroadphase&>(*world_.getBroadphase());
    auto& dispatcher = static_cast<btCollisionDispatcher&>(*world_.getDispatcher());
    WorldLeaves leaves(dispatcher, overlaps_, *trigger.object);
    const btDbvtVolume box = boxOf(*trigger.object);
    for (const btDbvt& set : broadphase.m_sets) {
        set.collideTVNoStackAlloc(set.m_root, box, stack_, leaves);
    }
}

void TriggerVolumes::findBetweenTriggers()
{
    auto& dispatcher = static_cast<btCollisionDispatcher&>(*world_.getDispatcher());
    TriggerPairs pairs(dispatcher, overlaps_);
    tree_.collideTTpersistentStack(tree_.m_root, tree_.m_root, pairs);
}

} // namespace eng
