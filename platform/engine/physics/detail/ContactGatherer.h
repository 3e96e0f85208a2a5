#pragma once

// Private to the physics layer: only its .cpp files include this.

#include <btBulletCollisionCommon.h>

#include "platform/engine/physics/Collision.h"

namespace eng {

class ContactTracker;
class TriggerVolumes;
struct ColliderRecord;
struct TriggerContact;

// Reads what a step found, the contact manifolds in the dispatcher and the
// trigger volumes' overlaps, and hands the tracker one sample per touching
// pair of our colliders, a contact at its deepest point.
class ContactGatherer {
public:
    ContactGatherer(btCollisionDispatcher& dispatcher, const TriggerVolumes& triggers, ContactTracker& tracker)
        : dispatcher_(dispatcher), triggers_(triggers), tracker_(tracker)
    {
    }

    void gather();

private:
    void gather(const btPersistentManifold& manifold);
    void gather(const TriggerContact& contact);

    // The pair rules once more, for the parts of compounds, which the
    // broadphase sees only as their whole body.
    static bool mayTouch(const ColliderRecord& a, const ColliderRecord& b);
    static btVector3 velocityAt(const ColliderRecord& r, const btVector3& point);
    static Collision describe(const ColliderRecord& other, const btVector3& relative, const btVector3& at,
                              const btVector3& normal);

    btCollisionDispatcher& dispatcher_;
    const TriggerVolumes& triggers_;
    ContactTracker& tracker_;
};

} // namespace eng
