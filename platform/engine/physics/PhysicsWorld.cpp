/*
 * Runs the scene's physics by passing calls to the parts held in Impl, which share one Bullet
 * world. Components join and leave through rosters, and Bullet learns of the changes in batches,
 * held back while contact callbacks run. A step applies waiting changes, copies poses in,
 * simulates, copies poses back and gathers contacts. The callbacks then wait for afterPhysicsStep,
 * or for an earlier change that settles them. Body calls work through the body's record, and
 * queries go to the Bullet world.
 */
#include "platform/engine/physics/PhysicsWorld.h"

#include "platform/engine/scene/Scene.h"
#include "platform/engine/physics/detail/BodyMotion.h"
#include "platform/engine/physics/detail/BulletObjects.h"
#include "platform/engine/physics/detail/BulletWorld.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/detail/ContactGatherer.h"
#include "platform/engine/physics/detail/ContactTracker.h"
#include "platform/engine/physics/Joint.h"
#include "platform/engine/physics/detail/JointRoster.h"
#include "platform/engine/physics/detail/PhysicsRecords.h"
#include "platform/engine/physics/detail/PhysicsRoster.h"
#include "platform/engine/physics/detail/PoseSync.h"
#include "platform/engine/physics/detail/WorldQueries.h"

namespace eng {

// Member order matters: later members are built from earlier ones, so the Bullet world is
// constructed first and destroyed last.
struct PhysicsWorld::Impl {
    BulletWorld bullet;
    BulletObjects objects{bullet.dynamics(), bullet.triggers()};
    PhysicsRoster roster{objects};
    JointRoster joints{bullet.dynamics()};
    ContactTracker tracker;
    ContactGatherer contacts{bullet.dispatcher(), bullet.triggers(), tracker};
    PoseSync poses{roster, objects};
    WorldQueries queries{bullet.dynamics(), bullet.triggers()};

    // Empties everything while all the members still exist, before their own destructors run.
    ~Impl() { clear(); }

    void clear()
    {
        tracker.clear();
        // Constraints go before the roster's bodies, for the reason given at applyRosterChanges.
        joints.clear();
        roster.clear();
    }

    // Bullet holds a constraint's bodies by pointer: it lets go of them
    // before their records change.
    void applyRosterChanges()
    {
        joints.dropBroken();
        roster.applyChanges();
    }

    // Contact callbacks may add and remove colliders; Bullet catches up
    // once they are over.
    void applyChanges()
    {
        if (!tracker.delivering()) {
            applyRosterChanges();
        }
    }

    // After a change made outside the contact callbacks: exits first, then
    // the Bullet world catches up. Inside the callbacks it waits for them.
    void afterChange()
    {
        if (tracker.delivering()) {
            return;
        }
        // A callback that changes the roster comes back into this function and returns early; its
        // change is picked up by the line below once delivery ends.
        tracker.deliver();
        applyRosterChanges();
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld()
{
    // Components can outlive this world. With a null world_, a later leave or forget fails its
    // world check and never reaches the freed Impl.
    for (auto& r : impl_->roster.colliders()) {
        if (r->collider) {
            r->collider->world_ = nullptr;
        }
    }
    for (auto& b : impl_->roster.bodies()) {
        if (b->rb) {
            b->rb->world_ = nullptr;
        }
    }
}

void PhysicsWorld::sceneLoaded(Scene& scene)
{
    // Objects that came alive before this world existed join now.
    for (Component* c : scene.liveComponents()) {
        // A component that already has a record has joined, so it is passed over.
        if (auto* rb = dynamic_cast<Rigidbody*>(c); rb && rb->isActiveAndEnabled() && !rb->record_) {
            join(*rb);
        }
    }
    // Colliders take a second pass, so none joins ahead of a body that comes later in the list.
    for (Component* c : scene.liveComponents()) {
        if (auto* col = dynamic_cast<Collider*>(c); col && col->isActiveAndEnabled() && !col->record_) {
            join(*col);
        }
    }
}

void PhysicsWorld::sceneUnloading(Scene&) { impl_->clear(); }

void PhysicsWorld::physicsStep(float dt)
{
    Impl& w = *impl_;
    w.applyChanges();
    w.roster.refresh();
    // The refresh can itself turn up changes, so they are applied again before any pose is pushed.
    w.applyChanges();
    w.poses.pushPoses(dt);
    // Comes after the poses are pushed, because a new joint takes the pose its bodies have now as
    // its rest pose.
    w.joints.makeConstraints();
    // With zero substeps allowed, Bullet advances once by exactly dt: 0.02 gives one step of 0.02
    // s, not slices of its default 1/60 s.
    w.bullet.dynamics().stepSimulation(dt, 0);
    w.poses.writeBack();
    w.contacts.gather();
}

void PhysicsWorld::afterPhysicsStep()
{
    // Delivery comes first, so colliders added or removed by the callbacks reach Bullet before the
    // next step or query.
    impl_->tracker.deliver();
    impl_->applyChanges();
}

void PhysicsWorld::join(Collider& collider)
{
    collider.world_ = this;
    if (impl_->roster.join(collider)) {
        impl_->afterChange();
    }
}

void PhysicsWorld::leave(Collider& collider)
{
    // The world check short-circuits, so the roster is asked only about its own colliders; a false
    // answer means there are no pairs to end.
    if (collider.world_ != this || !impl_->roster.leave(collider)) {
        return;
    }
    // Queues the exits before afterChange, which delivers them at once unless callbacks are
    // already running.
    impl_->tracker.colliderLeaving(collider);
    impl_->afterChange();
}

void PhysicsWorld::forget(Collider& collider)
{
    if (collider.world_ != this) {
        return;
    }
    // The tracker lets go first, since afterChange may deliver and no queued callback may still
    // name this collider.
    impl_->tracker.colliderGone(collider);
    impl_->roster.forget(collider);
    impl_->afterChange();
    // Cleared last; a repeated forget then stops at the check above.
    collider.world_ = nullptr;
}

void PhysicsWorld::join(Rigidbody& rb)
{
    rb.world_ = this;
    if (impl_->roster.join(rb)) {
        impl_->afterChange();
    }
}

void PhysicsWorld::leave(Rigidbody& rb)
{
    if (rb.world_ != this) {
        return;
    }
    impl_->roster.leave(rb);
    impl_->afterChange();
}

void PhysicsWorld::forget(Rigidbody& rb)
{
    if (rb.world_ != this) {
        return;
    }
    impl_->roster.forget(rb);
    impl_->afterChange();
    rb.world_ = nullptr;
}

void PhysicsWorld::join(Joint& joint)
{
    joint.world_ = this;
    // Nothing to settle yet: the constraint is made in the next physicsStep.
    impl_->joints.join(joint);
}

void PhysicsWorld::leave(Joint& joint)
{
    if (joint.world_ == this) {
        impl_->joints.leave(joint);
        // Unlike joining, leaving settles straight away, so the bodies need not wait for a step to
        // be released.
        impl_->afterChange();
    }
}

void PhysicsWorld::forget(Joint& joint)
{
    if (joint.world_ != this) {
        return;
    }
    impl_->joints.forget(joint);
    impl_->afterChange();
    joint.world_ = nullptr;
}

// Rigidbody calls these only while it has a record.

Vec3 PhysicsWorld::bodyVelocity(const Rigidbody& rb) const { return BodyMotion::velocity(*rb.record_); }

void PhysicsWorld::setBodyVelocity(Rigidbody& rb, const Vec3& v) { BodyMotion::setVelocity(*rb.record_, v); }

Vec3 PhysicsWorld::bodyAngularVelocity(const Rigidbody& rb) const
{
    return BodyMotion::angularVelocity(*rb.record_);
}

void PhysicsWorld::setBodyAngularVelocity(Rigidbody& rb, const Vec3& degreesPerSecond)
{
    BodyMotion::setAngularVelocity(*rb.record_, degreesPerSecond);
}

void PhysicsWorld::pushBody(Rigidbody& rb, const Vec3& force, const Vec3* worldPoint, ForceMode mode)
{
    BodyMotion::push(*rb.record_, force, worldPoint, mode);
}

void PhysicsWorld::explodeAt(Rigidbody& rb, float force, const Vec3& position, float radius,
                             float upwardsModifier, ForceMode mode)
{
    BodyMotion::explode(*rb.record_, force, position, radius, upwardsModifier, mode);
}

void PhysicsWorld::moveBody(Rigidbody& rb, const Vec3* position, const Quat* rotation)
{
    BodyMotion::move(*rb.record_, position, rotation);
}

bool PhysicsWorld::bodySleeping(const Rigidbody& rb) const { return BodyMotion::sleeping(*rb.record_); }

void PhysicsWorld::setBodySleeping(Rigidbody& rb, bool sleeping) { BodyMotion::setSleeping(*rb.record_, sleeping); }

// Applies no waiting changes first, so a collider added inside a contact callback may not be found
// until delivery is over.
std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                LayerMask layerMask, QueryTriggers triggers) const
{
    return impl_->queries.raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& center, float radius, LayerMask layerMask,
                                                   QueryTriggers triggers) const
{
    return impl_->queries.overlapSphere(center, radius, layerMask, triggers);
}

} // namespace eng
