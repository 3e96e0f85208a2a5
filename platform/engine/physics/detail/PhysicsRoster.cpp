/*
 * Holds one record for each collider and rigidbody taking part, and changes most Bullet objects in
 * batches. join, leave and forget create or mark records, and refresh compares colliders with what
 * was built for them. applyChanges then drops leaving records, places colliders into bodies or
 * gives them objects of their own, and rebuilds bodies, in that order, because each stage can
 * raise the flag that the next one reads. A component and its record point at each other, so
 * whichever goes first has to clear the other's pointer.
 */
#include "platform/engine/physics/detail/PhysicsRoster.h"

#include <algorithm>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/physics/detail/BulletConversions.h"
#include "platform/engine/physics/detail/BulletObjects.h"
#include "platform/engine/physics/detail/PhysicsRecords.h"
#include "platform/engine/physics/detail/ShapeBuilder.h"

namespace eng {

PhysicsRoster::PhysicsRoster(BulletObjects& objects) : objects_(objects) {}

// Defined here because deleting the records through unique_ptr needs their complete types, which
// the header only declares.
PhysicsRoster::~PhysicsRoster() = default;

bool PhysicsRoster::join(Collider& collider)
{
    if (ColliderRecord* r = collider.record_) {
        r->leaving = false; // back before it was taken out
        return false;
    }
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->serial = nextSerial_++;
    collider.record_ = record.get();
    colliders_.push_back(std::move(record));
    topologyDirty_ = true;
    return true;
}

bool PhysicsRoster::join(Rigidbody& rb)
{
    if (BodyRecord* b = rb.record_) {
        b->leaving = false;
        return false;
    }
    auto record = std::make_unique<BodyRecord>();
    record->rb = &rb;
    record->serial = nextSerial_++;
    // Starts with a mass of 1 and the record's own empty shape; the record begins with rebuild
    // set, so the next applyChanges hands it to rebuildBody.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &record->empty);
    record->body = std::make_unique<btRigidBody>(info);
    record->body->setLinearVelocity(toBt(rb.velocity_));
    // Angular velocity is in degrees on the rigidbody and in radians in Bullet; leave converts it
    // back.
    record->body->setAngularVelocity(toBt(glm::radians(rb.angularVelocity_)));
    rb.record_ = record.get();
    bodies_.push_back(std::move(record));
    topologyDirty_ = true;
    return true;
}

bool PhysicsRoster::leave(Collider& collider)
{
    if (!collider.record_) {
        return false;
    }
    // The record stays linked to its collider, so a join before the next applyChanges can simply
    // take the mark back.
    collider.record_->leaving = true;
    leavingPending_ = true;
    return true;
}

void PhysicsRoster::leave(Rigidbody& rb)
{
    if (BodyRecord* b = rb.record_) {
        // The rigidbody keeps its motion for when it comes back.
        rb.velocity_ = toVec(b->body->getLinearVelocity());
        rb.angularVelocity_ = glm::degrees(toVec(b->body->getAngularVelocity()));
        b->leaving = true;
        leavingPending_ = true;
        topologyDirty_ = true;
    }
}

void PhysicsRoster::forget(Collider& collider)
{
    if (ColliderRecord* r = collider.record_) {
        // Both links are cut now though the record lives on until applyChanges: usable() turns
        // false, which keeps refresh away, and release skips its write to the collider.
        r->leaving = true;
        leavingPending_ = true;
        r->collider = nullptr;
        collider.record_ = nullptr;
    }
}

void PhysicsRoster::forget(Rigidbody& rb)
{
    if (BodyRecord* b = rb.record_) {
        b->leaving = true;
        leavingPending_ = true;
        b->rb = nullptr;
        rb.record_ = nullptr;
        topologyDirty_ = true;
    }
}

void PhysicsRoster::refresh()
{
    for (auto& r : colliders_) {
        if (r->usable()) {
            refresh(*r);
        }
    }
}

void PhysicsRoster::refresh(ColliderRecord& r)
{
    const Collider& c = *r.collider;
    const bool shapeChanged = !(c.shape() == r.builtShape) || c.transform().lossyScale() != r.builtScale;
    if (shapeChanged || c.isTrigger != r.builtTrigger) {
        // Detaching comes first so that no body or object is using the record's shape while it is
        // built again.
        detach(r);
        if (shapeChanged) {
            ShapeBuilder::build(r);
        } else {
            r.builtTrigger = c.isTrigger;
        }
        topologyDirty_ = true;
        return;
    }
    const int layer = c.gameObject().layer();
    if (layer != r.layer) {
        r.layer = layer;
        objects_.setObjectLayer(r);
        if (r.body) {
            takeOut(*r.body); // its layers are the union of its parts'
        }
    }
}

// Runs several times a step, so each pass over the records waits for a
// change that needs it: a herd's thousands of records are not all in cache.
void PhysicsRoster::applyChanges()
{
    if (leavingPending_) {
        leavingPending_ = false;
        // Releasing colliders first takes them off their bodies' children, so the body pass meets
        // only records that remain. Dropping a body raises topologyDirty_, which is read just
        // below, so its former parts are placed again in this same call.
        dropLeavingColliders();
        dropLeavingBodies();
    }
    if (topologyDirty_) {
        topologyDirty_ = false;
        rebuildPending_ = true;
        // place follows the collider pointer without testing it: records with a null one were
        // marked as leaving and are gone by now.
        for (auto& r : colliders_) {
            place(*r);
        }
    }
    if (rebuildPending_) {
        rebuildPending_ = false;
        for (auto& b : bodies_) {
            if (b->rebuild) {
                objects_.rebuildBody(*b);
            }
        }
    }
}

void PhysicsRoster::clear()
{
    for (auto& b : bodies_) {
        release(*b);
    }
    // The body records must still exist here, since detaching a part edits its body's children.
    for (auto& r : colliders_) {
        release(*r);
    }
    colliders_.clear();
    bodies_.clear();
    topologyDirty_ = false;
}

void PhysicsRoster::dropLeavingColliders()
{
    std::erase_if(colliders_, [this](const std::unique_ptr<ColliderRecord>& r) {
        if (r->leaving) {
            release(*r);
        }
        return r->leaving;
    });
}

void PhysicsRoster::dropLeavingBodies()
{
    std::erase_if(bodies_, [this](const std::unique_ptr<BodyRecord>& b) {
        if (!b->leaving) {
            return false;
        }
        release(*b);
        for (ColliderRecord* child : b->children) {
            child->body = nullptr;
        }
        // Every collider is searched, not just the children: triggers and mesh colliders report to
        // a body without being parts of it.
        for (auto& r : colliders_) {
            if (r->attached == b.get()) {
                r->attached = nullptr;
            }
        }
        topologyDirty_ = true;
        return true;
    });
}

// Puts a collider into the body it belongs to, or gives it an object of its own.
void PhysicsRoster::place(ColliderRecord& r)
{
    if (!r.shapeBuilt) {
        ShapeBuilder::build(r);
    }
    r.layer = r.collider->gameObject().layer();
    r.attached = liveBody(r.collider->attachedRigidbody());
    // A collider without a shape gets neither a place in a compound nor an object, and is tried
    // again at later topology passes.
    if (!r.shape) {
        detach(r);
        return;
    }
    // Concave meshes cannot be parts of a moving compound; triggers report on their own.
    const bool part = r.attached && !r.builtTrigger && r.builtShape.kind != ColliderShape::Kind::Mesh;
    if (part) {
        // A part already in the right body is left alone, so the pass does not take out bodies
        // whose parts stay the same.
        if (r.body != r.attached) {
            detach(r);
            r.body = r.attached;
            r.body->children.push_back(&r);
            takeOut(*r.body);
        }
        return;
    }
    if (r.body) {
        detach(r);
    }
    if (!r.object) {
        objects_.makeObject(r);
    } else {
        // The object is kept, but the body it reports to may have changed, so its flags are set
        // again.
        objects_.setObjectFlags(r);
    }
}

void PhysicsRoster::detach(ColliderRecord& r)
{
    if (r.body) {
        // recordOf looks parts up in children by their index in the compound, so the body is taken
        // out before that list shifts.
        takeOut(*r.body);
        std::erase(r.body->children, &r);
        r.body = nullptr;
    }
    objects_.removeObject(r);
}

void PhysicsRoster::release(ColliderRecord& r)
{
    detach(r);
    if (r.collider) {
        r.collider->record_ = nullptr;
    }
}

void PhysicsRoster::release(BodyRecord& b)
{
    // Goes straight to BulletObjects, since a body on its way out needs no rebuild to be
    // scheduled.
    objects_.takeOut(b);
    if (b.rb) {
        b.rb->record_ = nullptr;
    }
}

void PhysicsRoster::takeOut(BodyRecord& b)
{
    objects_.takeOut(b);
    rebuildPending_ = true;
}

BodyRecord* PhysicsRoster::liveBody(Rigidbody* rb) const
{
    return rb && rb->record_ && !rb->record_->leaving ? rb->record_ : nullptr;
}

} // namespace eng
