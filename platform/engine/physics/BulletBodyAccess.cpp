/*
 * Looks up the Bullet body in a rigidbody's record, giving null without a record, outside the
 * world or while leaving it.
 */
#include "platform/engine/physics/BulletBodyAccess.h"

#include "platform/engine/physics/detail/PhysicsRecords.h"

namespace eng {

btRigidBody* BulletBodyAccess::bodyOf(const Rigidbody& rb)
{
    const BodyRecord* record = rb.record_;
    return record && record->inWorld && !record->leaving ? record->body.get() : nullptr;
}

} // namespace eng
