/*
 * Carries out on a Bullet body what game code asks for between steps. Velocities and pushes reach
 * Bullet at once and wake the body, while a move is only noted in the record. An explosion is
 * worked out as a single push, so it obeys the same refusals as one.
 */
#include "platform/engine/physics/detail/BodyMotion.h"

#include "platform/engine/physics/detail/BulletConversions.h"
#include "platform/engine/physics/detail/PhysicsRecords.h"

namespace eng {

Vec3 BodyMotion::velocity(const BodyRecord& b) { return toVec(b.body->getLinearVelocity()); }

void BodyMotion::setVelocity(BodyRecord& b, const Vec3& v)
{
    b.body->setLinearVelocity(toBt(v));
    b.body->activate(true);
}

Vec3 BodyMotion::angularVelocity(const BodyRecord& b) { return glm::degrees(toVec(b.body->getAngularVelocity())); }

void BodyMotion::setAngularVelocity(BodyRecord& b, const Vec3& degreesPerSecond)
{
    b.body->setAngularVelocity(toBt(glm::radians(degreesPerSecond)));
    b.body->activate(true);
}

void BodyMotion::push(BodyRecord& b, const Vec3& force, const Vec3* worldPoint, ForceMode mode)
{
    btRigidBody& body = *b.body;
    // An inverse mass of 0 means a body that no force can move, and it would be a divisor below. A
    // NaN or infinite force would spread into the body's velocity and pose.
    if (b.applied.isKinematic || body.getInvMass() <= 0.0f || !finite(force)) {
        return;
    }
    btVector3 f = toBt(force);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Multiplies by the mass, which Bullet divides out again: for mass 4 and acceleration 3, 3
        // / 0.25 = 12, and 12 * 0.25 = 3.
        f /= body.getInvMass();
    }
    const bool impulse = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    body.activate(true);
    if (worldPoint) {
        // Bullet wants the point as an offset from the centre of mass, in world axes.
        const btVector3 arm = toBt(*worldPoint) - body.getCenterOfMassPosition();
        impulse ? body.applyImpulse(f, arm) : body.applyForce(f, arm);
    } else {
        impulse ? body.applyCentralImpulse(f) : body.applyCentralForce(f);
    }
}

// The push acts at the body's point nearest the explosion, and falls off
// with that point's distance.
void BodyMotion::explode(BodyRecord& b, float force, const Vec3& position, float radius, float upwardsModifier,
                         ForceMode mode)
{
    btRigidBody& body = *b.body;
    btVector3 low, high;
    body.getAabb(low, high);
    // The nearest point is taken on the bounding box; an explosion inside the box is its own
    // nearest point, at distance 0 and full force.
    const Vec3 nearest = glm::clamp(position, toVec(low), toVec(high));
    const float distance = glm::length(nearest - position);
    if (radius > 0.0f && distance > radius) {
        return;
    }
    // At distance 4, a radius of 10 leaves 1 - 0.4 = 0.6 of the force.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    const Vec3 apparentCentre = position - kUp * upwardsModifier;
    Vec3 direction = toVec(body.getCenterOfMassPosition()) - apparentCentre;
    const float length = glm::length(direction);
    // With the two centres in one place there is no direction to normalise, so the push goes
    // straight up.
    direction = length > 1.0e-6f ? direction / length : kUp;
    push(b, direction * (force * falloff), &nearest, mode);
}

void BodyMotion::move(BodyRecord& b, const Vec3* position, const Quat* rotation)
{
    if (position) {
        // A second call before the move is consumed replaces the first.
        b.movePosition = *position;
    }
    if (rotation) {
        b.moveRotation = glm::normalize(*rotation);
    }
}

// A body that is merely about to fall asleep still counts as awake.
bool BodyMotion::sleeping(const BodyRecord& b) { return b.body->getActivationState() == ISLAND_SLEEPING; }

void BodyMotion::setSleeping(BodyRecord& b, bool sleeping)
{
    btRigidBody& body = *b.body;
    if (!sleeping) {
        body.activate(true);
    } else if (!b.applied.isKinematic) {
        // Cleared so that the body does not resume its old motion when woken.
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setActivationState(ISLAND_SLEEPING);
    }
}

} // namespace eng
