/*
 * Forwards what game code asks of a body to the physics world that holds it. A non-null record_
 * marks a body that is in a world, and every call here branches on it before it touches world_.
 * Without a record, velocities are read from and written to the body's own fields, moves go
 * straight to the transform, and pushes, sleep and wake requests are dropped rather than queued.
 */
#include "platform/engine/physics/Rigidbody.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace eng {

namespace {

const Registration<Rigidbody> registration("Rigidbody", [](TypeBuilder<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("freezeRotation", &Rigidbody::freezeRotation)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag);
    t.method("WakeUp", &Rigidbody::wakeUp).method("Sleep", &Rigidbody::sleep);
});

} // namespace

// The header declares this instantiation extern, so its code has to be emitted here; without this
// line users of the class would not link.
template class SubsystemMember<Rigidbody, PhysicsWorld>;

Vec3 Rigidbody::velocity() const { return record_ ? world_->bodyVelocity(*this) : velocity_; }

void Rigidbody::setVelocity(const Vec3& v)
{
    velocity_ = v;
    if (record_) {
        world_->setBodyVelocity(*this, v);
    }
}

Vec3 Rigidbody::angularVelocity() const { return record_ ? world_->bodyAngularVelocity(*this) : angularVelocity_; }

void Rigidbody::setAngularVelocity(const Vec3& degreesPerSecond)
{
    angularVelocity_ = degreesPerSecond;
    if (record_) {
        world_->setBodyAngularVelocity(*this, degreesPerSecond);
    }
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode)
{
    if (record_) {
        world_->pushBody(*this, force, nullptr, mode);
    }
}

void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode)
{
    if (record_) {
        world_->pushBody(*this, force, &worldPoint, mode);
    }
}

void Rigidbody::addExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode)
{
    if (record_) {
        world_->explodeAt(*this, force, position, radius, upwardsModifier, mode);
    }
}

void Rigidbody::movePosition(const Vec3& position)
{
    if (record_) {
        // A null rotation means "leave it alone", so a position and a rotation can be asked for in
        // separate calls.
        world_->moveBody(*this, &position, nullptr);
    } else {
        // With no physics step to wait for, the pose changes at once.
        transform().setPosition(position);
    }
}

void Rigidbody::moveRotation(const Quat& rotation)
{
    if (record_) {
        world_->moveBody(*this, nullptr, &rotation);
    } else {
        transform().setRotation(rotation);
    }
}

// A body outside a world counts as awake.
bool Rigidbody::isSleeping() const { return record_ && world_->bodySleeping(*this); }

void Rigidbody::sleep()
{
    if (record_) {
        world_->setBodySleeping(*this, true);
    }
}

void Rigidbody::wakeUp()
{
    if (record_) {
        world_->setBodySleeping(*this, false);
    }
}

} // namespace eng
