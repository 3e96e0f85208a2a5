#include "platform/engine/physics/detail/TriggerVolumes.h"

#include "platform/engine/physics/detail/BulletInternals.h"
#include "platform/engine/physics/detail/PhysicsRecords.h"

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

// Hands each pair of a trigger and a world object whose boxes meet to the measure.
struct WorldPairs : btDbvt::ICollide {
    WorldPairs(btCollisionDispatcher& d, TriggerOverlaps& o) : dispatcher(d), overlaps(o) {}

    btCollisionDispatcher& dispatcher;
    TriggerOverlaps& overlaps;

    void Process(const btDbvtNode* triggerLeaf, const btDbvtNode* worldLeaf) override
    {
        auto& trigger = *static_cast<ColliderRecord*>(triggerLeaf->data)->object;
        btCollisionObject& other = BulletInternals::objectOfLeaf(*worldLeaf);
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
}

void TriggerVolumes::remove(ColliderRecord& r)
{
    if (!r.triggerLeaf) {
        return;
    }
    tree_.remove(r.triggerLeaf);
    r.triggerLeaf = nullptr;
}

btDbvtVolume TriggerVolumes::boxOf(const btCollisionObject& o)
{
    btVector3 min;
    btVector3 max;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), min, max);
    return btDbvtVolume::FromMM(min, max);
}

// A leaf keeps a box a little larger than its trigger, as Bullet's
// broadphase does, so a trigger creeping along is not reinserted every step.
// It is refreshed as the trigger is moved, while its record and object are
// at hand, rather than in a pass of its own over a herd's triggers.
void TriggerVolumes::move(ColliderRecord& r)
{
    btDbvtVolume box = boxOf(*r.object);
    tree_.update(r.triggerLeaf, box, BulletInternals::boxMargin());
}

void TriggerVolumes::findOverlaps()
{
    overlaps_.clear();
    findAgainstWorld();
    findBetweenTriggers();
}

// The trigger tree against each of the broadphase's trees in one walk, which
// descends only where boxes meet, rather than a search from the top for each trigger.
void TriggerVolumes::findAgainstWorld()
{
    btBroadphaseInterface& broadphase = *world_.getBroadphase();
    auto& dispatcher = static_cast<btCollisionDispatcher&>(*world_.getDispatcher());
    WorldPairs pairs(dispatcher, overlaps_);
    for (const btDbvt* set : {&BulletInternals::movingTree(broadphase), &BulletInternals::stillTree(broadphase)}) {
        tree_.collideTTpersistentStack(tree_.m_root, set->m_root, pairs);
    }
}

void TriggerVolumes::findBetweenTriggers()
{
    auto& dispatcher = static_cast<btCollisionDispatcher&>(*world_.getDispatcher());
    TriggerPairs pairs(dispatcher, overlaps_);
    tree_.collideTTpersistentStack(tree_.m_root, tree_.m_root, pairs);
}

} // namespace eng
