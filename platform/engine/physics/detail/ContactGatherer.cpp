/*
 * Turns one physics step's findings into samples for the contact tracker, bracketed by its
 * beginStep and endStep. Contact manifolds go first, then trigger overlaps; both are filtered by
 * the same pair rules and put in serial order. A solid pair also carries a hit described from both
 * sides, while a trigger pair goes without. Nothing is kept here from one step to the next.
 */
#include "platform/engine/physics/detail/ContactGatherer.h"

#include <utility>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/physics/detail/BulletConversions.h"
#include "platform/engine/physics/detail/ContactTracker.h"
#include "platform/engine/physics/detail/TriggerVolumes.h"
#include "platform/engine/physics/detail/PhysicsRecords.h"

namespace eng {

void ContactGatherer::gather()
{
    tracker_.beginStep();
    const int manifolds = dispatcher_.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& m = *dispatcher_.getManifoldByIndexInternal(i);
        if (m.getNumContacts() > 0) {
            gather(m);
        }
    }
    for (const TriggerContact& contact : triggers_.found()) {
        gather(contact);
    }
    tracker_.endStep();
}

void ContactGatherer::gather(const btPersistentManifold& m)
{
    // Needs a manifold with at least one point, which the caller has checked. This first point's
    // indices choose the two colliders for the whole manifold, even when another point turns out
    // deepest.
    const btManifoldPoint& first = m.getContactPoint(0);
    ColliderRecord* ra = recordOf(m.getBody0(), first.m_index0);
    ColliderRecord* rb = recordOf(m.getBody1(), first.m_index1);
    if (!ra || !rb || ra == rb || !ra->usable() || !rb->usable() || !mayTouch(*ra, *rb)) {
        return;
    }
    // Bullet's distance is negative where shapes penetrate, so the smallest is the deepest: 0.01,
    // -0.03, -0.01 picks index 1. On a tie the earlier point stays.
    int deepest = 0;
    for (int p = 1; p < m.getNumContacts(); ++p) {
        if (m.getContactPoint(p).getDistance() < m.getContactPoint(deepest).getDistance()) {
            deepest = p;
        }
    }
    const btManifoldPoint& point = m.getContactPoint(deepest);
    const btVector3 at = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
    btVector3 normal = point.m_normalWorldOnB; // from B towards A
    // The tracker finds a pair by its serials in this order, so a pair reported either way round
    // must give one key. The normal flips with the swap and so still points from rb towards ra.
    if (ra->serial > rb->serial) {
        std::swap(ra, rb);
        normal = -normal;
    }
    // Motion of rb as seen from ra; rb's side gets the negative. With ra still and rb falling at
    // 3, ra is told -3 on y and rb +3, and both get a speed of 3.
    const btVector3 relative = velocityAt(*rb, at) - velocityAt(*ra, at);

    ContactTracker::Sample s;
    s.a = ra->collider;
    s.b = rb->collider;
    s.serialA = ra->serial;
    s.serialB = rb->serial;
    s.trigger = ra->builtTrigger || rb->builtTrigger;
    // A manifold can hold points a small gap apart. Such a pair may go on touching, but the
    // tracker does not begin it.
    s.overlapping = point.getDistance() <= 0.0f;
    tracker_.add(s, {describe(*rb, relative, at, normal), describe(*ra, -relative, at, -normal)});
}

void ContactGatherer::gather(const TriggerContact& contact)
{
    ColliderRecord* ra = contact.trigger;
    ColliderRecord* rb = contact.other;
    if (ra == rb || !ra->usable() || !rb->usable() || !mayTouch(*ra, *rb)) {
        return;
    }
    if (ra->serial > rb->serial) {
        std::swap(ra, rb);
    }
    // Triggers tell only whom they meet, so the sample carries no contact.
    ContactTracker::Sample s;
    s.a = ra->collider;
    s.b = rb->collider;
    s.serialA = ra->serial;
    s.serialB = rb->serial;
    s.trigger = true;
    s.overlapping = contact.overlapping;
    tracker_.add(s);
}

bool ContactGatherer::mayTouch(const ColliderRecord& a, const ColliderRecord& b)
{
    // The null test matters: two colliders without a body both hold null here and must not pass
    // for parts of one body.
    if (a.attached && a.attached == b.attached) {
        return false;
    }
    // A trigger needs a body on either side, moving freely or not, while a solid pair needs a
    // dynamic one.
    if (a.builtTrigger || b.builtTrigger) {
        return a.attached || b.attached;
    }
    return (a.body && a.body->dynamic()) || (b.body && b.body->dynamic());
}

// Impacts are measured with the velocities from before the step resolved them.
btVector3 ContactGatherer::velocityAt(const ColliderRecord& r, const btVector3& point)
{
    if (!r.body) {
        return btVector3(0, 0, 0);
    }
    const BodyRecord& b = *r.body;
    // Turning adds to the speed away from the centre: a spin of 2 about z, at a point 1 along x
    // from the centre of mass, adds 2 along y.
    return b.preLinear + b.preAngular.cross(point - b.body->getCenterOfMassPosition());
}

Collision ContactGatherer::describe(const ColliderRecord& other, const btVector3& relative, const btVector3& at,
                                    const btVector3& normal)
{
    Collision c;
    c.collider = other.collider;
    c.gameObject = &other.collider->gameObject();
    c.rigidbody = other.rigidbody();
    c.relativeVelocity = toVec(relative);
    c.relativeSpeed = relative.length();
    c.point = toVec(at);
    c.normal = toVec(normal);
    return c;
}

} // namespace eng
