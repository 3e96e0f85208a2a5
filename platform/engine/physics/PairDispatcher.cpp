/*
 * Sends each overlapping pair either to Bullet's own narrow phase or to the trigger test. Bullet
 * calls a plain function per pair, so nearCallback gets back to this object, and its triggers_,
 * through the dispatcher it is handed.
 */
#include "platform/engine/physics/PairDispatcher.h"

namespace eng {

PairDispatcher::PairDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration)
{
    setNearCallback(&PairDispatcher::nearCallback);
}

void PairDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                               btDispatcher* dispatcher)
{
    triggers_.clear();
    btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
}

void PairDispatcher::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                  const btDispatcherInfo& info)
{
    auto& self = static_cast<PairDispatcher&>(dispatcher);
    const auto& a = *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto& b = *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!TriggerOverlaps::handles(a, b)) {
        defaultNearCallback(pair, dispatcher, info);
        return;
    }
    // Bullet's default callback asks this itself; the trigger path bypasses it and so has to ask
    // here.
    if (self.needsCollision(&a, &b)) {
        self.triggers_.test(a, b);
    }
}

} // namespace eng
