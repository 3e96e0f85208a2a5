#pragma once

// Private to the physics layer: only its .cpp files include this.

#include <btBulletCollisionCommon.h>

#include "platform/engine/physics/Collision.h"

namespace eng {

class ContactTracker;
class PairDispatcher;
struct ColliderRecord;
struct PartOverlap;

// Reads what a step left in the dispatcher, its contact manifolds and its
// trigger overlaps, and hands the tracker one sample per touching pair of our
// colliders, a contact at its deepest point.
class ContactGatherer {
public:
    ContactGatherer(PairDispatcher& dispatcher, ContactTracker& tracker)
        : dispatcher_(dispatcher), tracker_(tracker)
    {
    }

    void gather();

private:
    void gather(const btPersistentManifold& manifold);
    void gather(const PartOverlap& overlap);

    // The pair rules once more, for the parts of compounds, which the
    // broadphase sees only as their whole body.
    static bool mayTouch(const ColliderRecord& a, const ColliderRecord& b);
    static btVector3 velocityAt(const ColliderRecord& r, const btVector3& point);
    static Collision describe(const ColliderRecord& other, const btVector3& relative, const btVector3& at,
                              const btVector3& normal);

    PairDispatcher& dispatcher_;
    ContactTracker& tracker_;
};

} // namespace eng
