/*
 * Copies poses from transforms into Bullet before a step and back after it. pushPoses handles
 * colliders with objects of their own first, then each body in the world, rebuilding it if its
 * settings differ and updating its parts. Requested moves are read by the push and cleared only in
 * writeBack, so the two calls belong in pairs around a step.
 */
#include "platform/engine/physics/detail/PoseSync.h"

#include "platform/engine/physics/detail/BulletConversions.h"
#include "platform/engine/physics/detail/BulletObjects.h"
#include "platform/engine/physics/detail/PhysicsRecords.h"
#include "platform/engine/physics/detail/PhysicsRoster.h"

namespace eng {

void PoseSync::pushPoses(float dt)
{
    pushColliders();
    for (auto& b : roster_.bodies()) {
        if (!b->inWorld) {
            continue;
        }
        if (!(BodySettings::of(*b->rb) == b->applied)) {
            objects_.rebuildBody(*b);
        }
        pushBody(*b, dt);
    }
}

// Colliders with objects of their own; unchanged poses are left alone, so
// Bullet does not see a still collider as moved.
void PoseSync::pushColliders()
{
    for (auto& r : roster_.colliders()) {
        if (!r->object || !r->usable()) {
            continue;
        }
        const btTransform pose = colliderPose(*r->collider);
        // A pose with a non-finite origin is skipped too, which leaves the object at the last pose
        // it was given.
        if (pose == r->pushed || !finite(toVec(pose.getOrigin()))) {
            continue;
        }
        objects_.moveObject(*r, pose);
    }
}

void PoseSync::pushBody(BodyRecord& b, float dt)
{
    btRigidBody& body = *b.body;
    const btTransform pose = bodyPose(*b.rb);
    btTransform target = pose;
    if (!finite(toVec(target.getOrigin()))) {
        target = body.getWorldTransform();
    }
    if (b.movePosition) {
        target.setOrigin(toBt(*b.movePosition));
    }
    if (b.moveRotation) {
        target.setRotation(toBt(*b.moveRotation));
    }
    // Parts are measured from the transform's own pose, not from target: the child transforms have
    // not followed a requested move yet, and measuring from target would shift them within the
    // body.
    updateParts(b, pose);
    if (b.applied.isKinematic) {
        // A kinematic body's speed comes from the distance it is about to cover: from x = 1 to x =
        // 1.1 with dt = 0.02 gives 5 units per second. dt must not be zero.
        b.preLinear = (target.getOrigin() - body.getWorldTransform().getOrigin()) / dt;
        b.preAngular = btVector3(0, 0, 0);
        body.setWorldTransform(target);
        return;
    }
    if (b.movePosition || b.moveRotation || !samePose(target, body.getWorldTransform())) {
        // Game code placed the body: it continues from there.
        body.setWorldTransform(target);
        body.setInterpolationWorldTransform(target);
        // A sleeping body would otherwise stay unsimulated at its new place.
        body.activate(true);
    }
    b.preLinear = body.getLinearVelocity();
    b.preAngular = body.getAngularVelocity();
}

// Parts moved within their body (an animated child) follow it.
void PoseSync::updateParts(BodyRecord& b, const btTransform& pose)
{
    bool moved = false;
    const btTransform intoBody = pose.inverse();
    for (std::size_t i = 0; i < b.children.size(); ++i) {
        ColliderRecord& child = *b.children[i];
        const btTransform local = intoBody * colliderPose(*child.collider);
        if (samePose(local, child.localInBody)) {
            continue;
        }
        child.localInBody = local;
        // Passing false puts off the compound's bounds, which are then recalculated once after the
        // loop however many parts moved.
        b.compound->updateChildTransform(static_cast<int>(i), local, false);
        moved = true;
    }
    if (moved) {
        b.compound->recalculateLocalAabb();
    }
}

void PoseSync::writeBack()
{
    for (auto& b : roster_.bodies()) {
        if (!b->inWorld || !b->rb) {
            continue;
        }
        Transform& t = b->rb->transform();
        if (b->applied.isKinematic) {
            // A kinematic body is where it was told to be.
            if (b->movePosition) {
                t.setPosition(*b->movePosition);
            }
            if (b->moveRotation) {
                t.setRotation(*b->moveRotation);
            }
        } else if (b->body->isActive() || b->movePosition || b->moveRotation) {
            // A sleeping body without a requested move never gets here, so its transform is not
            // written for nothing.
            const btTransform& pose = b->body->getWorldTransform();
            t.setPosition(toVec(pose.getOrigin()));
            t.setRotation(toQuat(pose.getRotation()));
        }
        b->movePosition.reset();
        b->moveRotation.reset();
    }
}

} // namespace eng
