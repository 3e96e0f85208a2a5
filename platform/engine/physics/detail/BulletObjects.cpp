#include "platform/engine/physics/detail/BulletObjects.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/physics/detail/BulletConversions.h"
#include "platform/engine/physics/detail/BulletInternals.h"
#include "platform/engine/physics/detail/PhysicsRecords.h"
#include "platform/engine/physics/detail/TriggerVolumes.h"

namespace eng {

namespace {

// Drag slows a body by 1 / (1 + drag * dt) per step; Bullet's damping d
// keeps (1 - d)^dt of the velocity per step.
float dampingFor(float drag)
{
    if (!(drag > 0.0f)) {
        return 0.0f;
    }
    const float dt = 0.02f;
    const float kept = std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt);
    return std::clamp(1.0f - kept, 0.0f, 1.0f);
}

// A pose set from outside the simulation: no motion is read into the jump.
void placeAt(btCollisionObject& o, const btTransform& pose)
{
    o.setWorldTransform(pose);
    o.setInterpolationWorldTransform(pose);
}

} // namespace

void BulletObjects::makeObject(ColliderRecord& r)
{
    r.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *r.object;
    o.setCollisionShape(r.shape.get());
    if (r.builtTrigger) {
        o.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT);
        o.setActivationState(DISABLE_DEACTIVATION);
    } else {
        // Asleep, so Bullet's step leaves its box alone until it is moved, and
        // the broadphase keeps it with the still objects, out of the walk of
        // the moving ones.
        o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        o.setActivationState(ISLAND_SLEEPING);
    }
    o.setUserPointer(&r);
    o.setUserIndex(kColliderObject);
    setObjectFlags(r);
    r.pushed = colliderPose(*r.collider);
    placeAt(o, r.pushed);
    if (r.builtTrigger) {
        triggers_.add(r);
    } else {
        world_.addCollisionObject(&o, groupOf(layerBit(r.layer)), -1);
        // Bullet's step widens a box by the contact margin only for objects it
        // updates; a sleeping one gets the same box here, so a ray grazing it
        // meets it as Bullet's own test does.
        world_.updateSingleAabb(&o);
    }
}

void BulletObjects::setObjectFlags(ColliderRecord& r)
{
    btCollisionObject& o = *r.object;
    o.setUserIndex2(r.attached ? kMovingFlag : 0);
    o.setUserIndex3(r.attached ? static_cast<int>(r.attached->serial) : 0);
}

void BulletObjects::setObjectLayer(ColliderRecord& r)
{
    if (r.object) {
        BulletInternals::setGroup(*r.object, groupOf(layerBit(r.layer)));
    }
}

void BulletObjects::moveObject(ColliderRecord& r, const btTransform& pose)
{
    r.pushed = pose;
    r.object->setWorldTransform(pose);
    if (r.triggerLeaf) {
        triggers_.move(r);
    } else {
        world_.updateSingleAabb(r.object.get());
    }
}

void BulletObjects::removeObject(ColliderRecord& r)
{
    if (!r.object) {
        return;
    }
    if (r.triggerLeaf) {
        triggers_.remove(r);
    } else {
        world_.removeCollisionObject(r.object.get());
    }
    r.object.reset();
}

void BulletObjects::takeOut(BodyRecord& b)
{
    if (b.inWorld) {
        world_.removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    b.rebuild = true;
}

void BulletObjects::rebuildBody(BodyRecord& b)
{
    takeOut(b);
    const btTransform pose = bodyPose(*b.rb);
    auto compound = assembleParts(b, pose);
    const LayerMask layers = layersOf(b);
    b.applied = BodySettings::of(*b.rb);
    setMass(b, std::move(compound));
    setResponse(b);
    setMotion(b);
    tag(b);
    placeAt(*b.body, pose);
    world_.addRigidBody(b.body.get(), groupOf(layers), -1);
    b.inWorld = true;
    b.rebuild = false;
}

// In joining order, so a body's part indices are the same on every run. A
// body of a few parts is quicker to search part by part than through a tree
// of their boxes, which every ray and every moved part would walk and update.
std::unique_ptr<btCompoundShape> BulletObjects::assembleParts(BodyRecord& b, const btTransform& pose)
{
    constexpr std::size_t kPartsWorthATree = 8;
    std::sort(b.children.begin(), b.children.end(), bySerial<ColliderRecord>);
    auto compound = std::make_unique<btCompoundShape>(b.children.size() > kPartsWorthATree,
                                                      static_cast<int>(b.children.size()));
    for (ColliderRecord* child : b.children) {
        child->localInBody = pose.inverse() * colliderPose(*child->collider);
        compound->addChildShape(child->localInBody, child->shape.get());
    }
    return compound;
}

// A body is on its parts' layers; one without parts is on its own object's.
LayerMask BulletObjects::layersOf(const BodyRecord& b)
{
    LayerMask layers = 0;
    for (const ColliderRecord* child : b.children) {
        layers |= layerBit(child->layer);
    }
    return layers != 0 ? layers : layerBit(b.rb->gameObject().layer());
}

void BulletObjects::setMass(BodyRecord& b, std::unique_ptr<btCompoundShape> compound)
{
    btRigidBody& body = *b.body;
    const bool kinematic = b.applied.isKinematic;
    const float mass = kinematic ? 0.0f : std::max(b.applied.mass, 1.0e-3f);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        if (b.children.empty()) {
            inertia = btVector3(1, 1, 1) * (0.1f * mass);
        } else {
            compound->calculateLocalInertia(mass, inertia);
        }
    }
    body.setCollisionShape(b.children.empty() ? static_cast<btCollisionShape*>(&b.empty) : compound.get());
    b.compound = std::move(compound);
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();
}

// Kinematic bodies push and are never pushed; a body without parts touches nothing.
void BulletObjects::setResponse(BodyRecord& b)
{
    btRigidBody& body = *b.body;
    const bool kinematic = b.applied.isKinematic;
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    if (b.children.empty()) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    body.setCollisionFlags(flags);
    if (kinematic) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else if (body.getActivationState() == DISABLE_DEACTIVATION) {
        body.forceActivationState(ACTIVE_TAG);
    }
}

void BulletObjects::setMotion(BodyRecord& b)
{
    btRigidBody& body = *b.body;
    body.setAngularFactor(b.applied.freezeRotation ? 0.0f : 1.0f);
    body.setDamping(dampingFor(b.applied.drag), dampingFor(b.applied.angularDrag));
    if (b.applied.useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}

void BulletObjects::tag(BodyRecord& b)
{
    btRigidBody& body = *b.body;
    body.setUserPointer(&b);
    body.setUserIndex(kBodyObject);
    body.setUserIndex2(kMovingFlag | (b.applied.isKinematic ? 0 : kDynamicFlag));
    body.setUserIndex3(static_cast<int>(b.serial));
}

} // namespace eng
