/*
 * Keeps a record for each joint that has joined, and a Bullet constraint for it while both of its
 * bodies are live and in the world. Joining, leaving and forgetting only change records;
 * dropBroken then takes constraints out and makeConstraints builds those that are lacking. A
 * shared waiting flag spares the second pass when nothing needs building. Constraints point at
 * Bullet bodies, so dropBroken has to run before a leaving body is freed.
 */
#include "platform/engine/physics/detail/JointRoster.h"

#include <algorithm>

#include <glm/gtx/quaternion.hpp>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/physics/detail/BulletConversions.h"
#include "platform/engine/physics/ConeTwistJoint.h"
#include "platform/engine/physics/HingeJoint.h"
#include "platform/engine/physics/Joint.h"
#include "platform/engine/physics/detail/PhysicsRecords.h"

namespace eng {

const BodyRecord* JointRoster::recordOf(const Rigidbody& rb) { return rb.record_; }

namespace {

// The share of a joint's separation put right in each step. At Bullet's own
// rate of 0.2 a joint that carries weight (the hips under a body's trunk)
// sags apart by centimetres and stays so.
constexpr float kJointCorrection = 0.8f;

// A body that is only being rebuilt stays the same Bullet body, and keeps its constraints.
const BodyRecord* liveRecord(const Rigidbody* rb)
{
    const BodyRecord* b = rb ? JointRoster::recordOf(*rb) : nullptr;
    return b && !b->leaving ? b : nullptr;
}

// Bullet turns a cone twist about its frame's x axis and a hinge about its z.
btTransform jointFrame(const Joint& joint, const Vec3& along)
{
    Vec3 axis = joint.transform().transformDirection(joint.axis);
    // A zero axis cannot be normalized, so it falls back to the constraint's own axis in world
    // space, which makes the rotation below the identity.
    axis = glm::length(axis) > 1.0e-6f ? glm::normalize(axis) : along;
    return btTransform(toBt(glm::rotation(along, axis)), toBt(joint.worldAnchor()));
}

std::unique_ptr<btTypedConstraint> hinge(const HingeJoint& j, btRigidBody& a, btRigidBody& b)
{
    // One world frame is expressed in both bodies' local space, so the two halves coincide at the
    // pose the bodies have now, and the limits count from that pose. For an unrotated body at x =
    // 2, an anchor at x = 5 becomes 3.
    const btTransform world = jointFrame(j, Vec3(0, 0, 1));
    auto c = std::make_unique<btHingeConstraint>(a, b, a.getWorldTransform().inverse() * world,
                                                 b.getWorldTransform().inverse() * world);
    // Limits may be given in either order: 30 and -45 become -45 to 30. Bullet would take a lower
    // limit above the upper one as no limit at all.
    const float low = std::min(j.lowerLimit, j.upperLimit);
    const float high = std::max(j.lowerLimit, j.upperLimit);
    c->setLimit(glm::radians(low), glm::radians(high));
    c->setParam(BT_CONSTRAINT_ERP, kJointCorrection);
    return c;
}

std::unique_ptr<btTypedConstraint> coneTwist(const ConeTwistJoint& j, btRigidBody& a, btRigidBody& b)
{
    const btTransform world = jointFrame(j, Vec3(1, 0, 0));
    auto c = std::make_unique<btConeTwistConstraint>(a, b, a.getWorldTransform().inverse() * world,
                                                     b.getWorldTransform().inverse() * world);
    // Spans reach equally to both sides, so the sign is dropped: -30 counts as 30, and 200 is cut
    // to 180.
    auto span = [](float degrees) { return glm::radians(std::clamp(std::abs(degrees), 0.0f, 180.0f)); };
    c->setLimit(span(j.swingLimit1), span(j.swingLimit2), span(j.twistLimit));
    // Axes 0 to 2 are the linear ones of a cone twist, so this rate acts on the separation at the
    // anchor and not on the angular limits.
    for (int axis = 0; axis < 3; ++axis) {
        c->setParam(BT_CONSTRAINT_ERP, kJointCorrection, axis);
    }
    return c;
}

} // namespace

// Constraints must leave the world before their records free them, so the world has to outlive the
// roster.
JointRoster::~JointRoster() { clear(); }

void JointRoster::join(Joint& joint)
{
    // A joint that left and came back before dropBroken ran takes up its old record again, with
    // its serial and any constraint it has.
    if (JointRecord* r = joint.record_) {
        r->leaving = false;
        return;
    }
    auto record = std::make_unique<JointRecord>();
    record->joint = &joint;
    record->serial = nextSerial_++;
    // The joint holds a plain pointer into a record that the list owns. It stays valid as the list
    // grows, since the records are allocated one by one.
    joint.record_ = record.get();
    joints_.push_back(std::move(record));
    waiting_ = true;
}

void JointRoster::leave(Joint& joint)
{
    if (JointRecord* r = joint.record_) {
        // Only a mark: the constraint keeps acting until dropBroken runs.
        r->leaving = true;
    }
}

void JointRoster::forget(Joint& joint)
{
    if (JointRecord* r = joint.record_) {
        r->leaving = true;
        // Both pointers are cut, so the record can outlast the joint until dropBroken erases it
        // without touching the joint again.
        r->joint = nullptr;
        joint.record_ = nullptr;
    }
}

bool JointRoster::broken(const JointRecord& r) const
{
    if (r.leaving || !r.joint) {
        return true;
    }
    const Rigidbody* own = r.joint->gameObject().getComponent<Rigidbody>();
    // A body that is leaving or gone reads as null and so differs from the one the constraint was
    // built with, as does a newly assigned connected body.
    return liveRecord(own) != r.bodyA || liveRecord(r.joint->connectedBody.get()) != r.bodyB;
}

void JointRoster::dropBroken()
{
    if (joints_.empty()) {
        return;
    }
    // Leaving records count as broken, so their constraints are out of the world before the erase
    // below frees them.
    for (auto& r : joints_) {
        if (r->constraint && broken(*r)) {
            removeConstraint(*r);
        }
    }
    std::erase_if(joints_, [](const std::unique_ptr<JointRecord>& r) {
        if (r->leaving && r->joint) {
            // Without this the joint would keep a pointer to a freed record, and a later join
            // would write to it.
            r->joint->record_ = nullptr;
        }
        return r->leaving;
    });
}

void JointRoster::makeConstraints()
{
    if (!waiting_) {
        return;
    }
    // Lowered first, then raised again by any joint that still could not be built, so that the
    // next call retries it.
    waiting_ = false;
    for (auto& r : joints_) {
        if (!r->constraint && !r->leaving && r->joint) {
            makeConstraint(*r);
            waiting_ = waiting_ || !r->constraint;
        }
    }
}

void JointRoster::clear()
{
    for (auto& r : joints_) {
        removeConstraint(*r);
        if (r->joint) {
            r->joint->record_ = nullptr;
        }
    }
    joints_.clear();
}

void JointRoster::removeConstraint(JointRecord& r)
{
    if (r.constraint) {
        world_.removeConstraint(r.constraint.get());
        r.constraint.reset();
        waiting_ = true; // it takes hold again once its bodies are back
    }
    r.bodyA = r.bodyB = nullptr;
}

void JointRoster::makeConstraint(JointRecord& r)
{
    const Joint& joint = *r.joint;
    const BodyRecord* a = liveRecord(joint.gameObject().getComponent<Rigidbody>());
    const BodyRecord* b = liveRecord(joint.connectedBody.get());
    // Any of these leaves the record without a constraint, to be tried again later. A joint needs
    // two different bodies, both already in the world.
    if (!a || !b || a == b || !a->inWorld || !b->inWorld || !joint.isActiveAndEnabled()) {
        return;
    }
    if (const auto* h = dynamic_cast<const HingeJoint*>(&joint)) {
        r.constraint = hinge(*h, *a->body, *b->body);
    } else if (const auto* c = dynamic_cast<const ConeTwistJoint*>(&joint)) {
        r.constraint = coneTwist(*c, *a->body, *b->body);
    } else {
        return;
    }
    // The flag turns off collisions between the two linked bodies, whose shapes may overlap at the
    // joint.
    world_.addConstraint(r.constraint.get(), true);
    // Remembered for broken(), which compares them with the joint's current bodies.
    r.bodyA = a;
    r.bodyB = b;
}

} // namespace eng
