/*
 * Drops a pair when either side's mask leaves out the other's group, when both carry the same body
 * number, or when neither is flagged dynamic.
 */
#include "platform/engine/physics/detail/PairFilter.h"

#include "platform/engine/physics/detail/PhysicsRecords.h"

namespace eng {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const
{
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
        return false;
    }
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    // Zero never counts as a match, so two objects both carrying 0 go on to the dynamic test.
    if (a->getUserIndex3() != 0 && a->getUserIndex3() == b->getUserIndex3()) {
        return false;
    }
    return ((a->getUserIndex2() | b->getUserIndex2()) & kDynamicFlag) != 0;
}

} // namespace eng
