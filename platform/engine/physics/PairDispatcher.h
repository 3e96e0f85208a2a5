#pragma once

// Private to the physics layer: only its .cpp files include this.

#include <btBulletCollisionCommon.h>

#include "platform/engine/physics/TriggerOverlaps.h"

namespace eng {

// Bullet's dispatcher, with the pairs that involve a trigger tested by
// TriggerOverlaps instead of contact manifolds. Solid pairs are Bullet's own.
class PairDispatcher : public btCollisionDispatcher {
public:
    explicit PairDispatcher(btCollisionConfiguration* configuration);

    // Each step starts the trigger overlaps afresh.
    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;

    // What the last step's trigger pairs found.
    const TriggerOverlaps& triggerOverlaps() const { return triggers_; }

private:
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

    TriggerOverlaps triggers_;
};

} // namespace eng
