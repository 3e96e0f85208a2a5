#pragma once

// Private to the physics layer: only its .cpp files include this.

#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <btBulletCollisionCommon.h>

#include "platform/engine/physics/detail/TriggerOverlaps.h"

namespace eng {

struct ColliderRecord;

// The trigger colliders, kept out of Bullet's world in a bounding-volume tree
// of their own. In the world, each trigger would be paired with everything
// its box reaches and each pair kept in Bullet's pair cache, and every ray
// would walk past their boxes; a herd's detection volumes make tens of
// thousands of such pairs. Here each step asks Bullet's broadphase and this
// tree what each trigger's box reaches and measures those pairs directly.
class TriggerVolumes {
public:
    explicit TriggerVolumes(btCollisionWorld& world) : world_(world), overlaps_(world) {}
    TriggerVolumes(const TriggerVolumes&) = delete;
    TriggerVolumes& operator=(const TriggerVolumes&) = delete;

    // The record's object is its trigger's, shaped and placed.
    void add(ColliderRecord& r);
    void remove(ColliderRecord& r);
    // The record's object was given a new pose.
    void move(ColliderRecord& r);

    // Runs where Bullet detects its own contacts in a step, with the poses
    // the step starts from.
    void findOverlaps();
    const std::vector<TriggerContact>& found() const { return overlaps_.found(); }

    // For queries: every leaf's data is its ColliderRecord.
    const btDbvt& tree() const { return tree_; }

private:
    static btDbvtVolume boxOf(const btCollisionObject& o);
    void findAgainstWorld();
    void findBetweenTriggers();

    btCollisionWorld& world_;
    btDbvt tree_;
    TriggerOverlaps overlaps_;
};

} // namespace eng
