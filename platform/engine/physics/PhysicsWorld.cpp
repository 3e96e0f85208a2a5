#include "platform/engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/physics/BulletConversions.h"
#include "platform/engine/physics/BulletWorld.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/ContactGatherer.h"
#include "platform/engine/physics/ContactTracker.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/PhysicsRecords.h"
#include "platform/engine/physics/WorldQueries.h"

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

} // namespace

struct PhysicsWorld::Impl {
    BulletWorld bullet;
    btDiscreteDynamicsWorld& world = bullet.dynamics();

    std::vector<std::unique_ptr<ColliderRecord>> colliders; // in the order they joined
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    ContactTracker tracker;
    ContactGatherer contacts{bullet.dispatcher(), tracker};
    WorldQueries queries{bullet.dynamics()};
    std::uint64_t nextSerial = 1;
    bool topologyDirty = false;

    ~Impl() { clear(); }

    // --- bookkeeping -------------------------------------------------------

    void clear()
    {
        tracker.clear();
        for (auto& b : bodies) {
            takeOutOfWorld(*b);
            if (b->rb) {
                b->rb->record_ = nullptr;
            }
        }
        for (auto& r : colliders) {
            if (r->object) {
                world.removeCollisionObject(r->object.get());
            }
            if (r->collider) {
                r->collider->record_ = nullptr;
            }
        }
        colliders.clear();
        bodies.clear();
        topologyDirty = false;
    }

    // After a change made outside the contact callbacks: exits first, then
    // the Bullet world catches up. Inside the callbacks it waits for them.
    void afterChange()
    {
        if (tracker.delivering()) {
            return;
        }
        tracker.deliver();
        applyChanges();
    }

    BodyRecord* liveBody(Rigidbody* rb) const
    {
        return rb && rb->record_ && !rb->record_->leaving ? rb->record_ : nullptr;
    }

    void takeOutOfWorld(BodyRecord& b)
    {
        if (b.inWorld) {
            world.removeRigidBody(b.body.get());
            b.inWorld = false;
        }
        b.rebuild = true;
    }

    void detach(ColliderRecord& r)
    {
        if (r.body) {
            takeOutOfWorld(*r.body);
            std::erase(r.body->children, &r);
            r.body = nullptr;
        }
        if (r.object) {
            world.removeCollisionObject(r.object.get());
            r.object.reset();
        }
    }

    void applyChanges()
    {
        if (tracker.delivering()) {
            return;
        }
        for (auto it = colliders.begin(); it != colliders.end();) {
            ColliderRecord& r = **it;
            if (!r.leaving) {
                ++it;
                continue;
            }
            detach(r);
            if (r.collider) {
                r.collider->record_ = nullptr;
            }
            it = colliders.erase(it);
        }
        for (auto it = bodies.begin(); it != bodies.end();) {
            BodyRecord& b = **it;
            if (!b.leaving) {
                ++it;
                continue;
            }
            takeOutOfWorld(b);
            for (ColliderRecord* child : b.children) {
                child->body = nullptr;
            }
            for (auto& r : colliders) {
                if (r->attached == &b) {
                    r->attached = nullptr;
                }
            }
            if (b.rb) {
                b.rb->record_ = nullptr;
            }
            topologyDirty = true;
            it = bodies.erase(it);
        }
        if (topologyDirty) {
            topologyDirty = false;
            for (auto& r : colliders) {
                place(*r);
            }
        }
        for (auto& b : bodies) {
            if (b->rebuild) {
                rebuildBody(*b);
            }
        }
    }

    // Puts a collider into the body it belongs to, or gives it an object of its own.
    void place(ColliderRecord& r)
    {
        if (!r.shapeBuilt) {
            buildShape(r);
        }
        r.layer = r.collider->gameObject().layer();
        r.attached = liveBody(r.collider->attachedRigidbody());
        if (!r.shape) {
            detach(r);
            return;
        }
        // Concave meshes cannot be parts of a moving compound; triggers report on their own.
        const bool part = r.attached && !r.builtTrigger && r.builtShape.kind != ColliderShape::Kind::Mesh;
        if (part) {
            if (r.body != r.attached) {
                detach(r);
                r.body = r.attached;
                r.body->children.push_back(&r);
                takeOutOfWorld(*r.body);
            }
            return;
        }
        if (r.body) {
            detach(r);
        }
        if (!r.object) {
            makeObject(r);
        } else {
            setObjectFlags(r);
        }
    }

    // --- shapes and poses --------------------------------------------------

    void buildShape(ColliderRecord& r)
    {
        const Collider& c = *r.collider;
        r.shapeBuilt = true;
        r.builtShape = c.shape();
        r.builtScale = c.transform().lossyScale();
        r.builtTrigger = c.isTrigger;
        r.shape.reset();
        r.mesh.reset();
        std::string problem;
        r.shape = makeShape(r, problem);
        if (!problem.empty()) {
            Log::error(fmt::format("'{}': {} {}; it takes no part in physics", c.gameObject().path(),
                                   c.type().name(), problem));
        }
        if (r.shape) {
            r.shape->setUserPointer(&r);
        }
    }

    std::unique_ptr<btCollisionShape> makeShape(ColliderRecord& r, std::string& problem)
    {
        const ColliderShape& s = r.builtShape;
        const Vec3 scale = glm::abs(r.builtScale);
        if (!finite(scale) || !finite(s.size) || !std::isfinite(s.radius) || !std::isfinite(s.height)) {
            problem = "has a size or scale that is not a finite number";
            return nullptr;
        }
        switch (s.kind) {
        case ColliderShape::Kind::Box: return std::make_unique<btBoxShape>(toBt(glm::abs(s.size) * scale * 0.5f));
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::abs(s.radius) * std::max({scale.x, scale.y, scale.z}));
        case ColliderShape::Kind::Capsule: {
            int axis = s.direction;
            if (axis < 0 || axis > 2) {
                problem = fmt::format("has direction {}, which is not 0, 1 or 2 (X, Y, Z); it lies along Y", axis);
                axis = 1;
            }
            const float radius = std::abs(s.radius) * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            const float straight = std::max(0.0f, std::abs(s.height) * scale[axis] - 2.0f * radius);
            if (axis == 0) {
                return std::make_unique<btCapsuleShapeX>(radius, straight);
            }
            if (axis == 2) {
                return std::make_unique<btCapsuleShapeZ>(radius, straight);
            }
            return std::make_unique<btCapsuleShape>(radius, straight);
        }
        case ColliderShape::Kind::Mesh: return makeMesh(r, problem);
        }
        return nullptr;
    }

    std::unique_ptr<btCollisionShape> makeMesh(ColliderRecord& r, std::string& problem)
    {
        const auto& mesh = static_cast<const MeshCollider&>(*r.collider);
        if (auto p = mesh.meshProblem()) {
            problem = *p;
            return nullptr;
        }
        if (mesh.triangles.empty()) {
            return nullptr; // an empty mesh simply has nothing to touch
        }
        for (const Vec3& v : mesh.vertices) {
            if (!finite(v)) {
                problem = "has a vertex that is not a finite number";
                return nullptr;
            }
        }
        r.mesh = std::make_unique<btTriangleMesh>();
        // The signed scale, so a mirrored mesh stays where it is drawn.
        const Vec3 signedScale = r.builtScale;
        for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
            auto at = [&](std::size_t k) {
                return toBt(mesh.vertices[static_cast<std::size_t>(mesh.triangles[i + k])] * signedScale);
            };
            r.mesh->addTriangle(at(0), at(1), at(2));
        }
        return std::make_unique<btBvhTriangleMeshShape>(r.mesh.get(), true, true);
    }

    void setObjectFlags(ColliderRecord& r)
    {
        btCollisionObject& o = *r.object;
        o.setUserIndex2((r.builtTrigger ? kTriggerFlag : 0) | (r.attached ? kMovingFlag : 0));
        o.setUserIndex3(r.attached ? static_cast<int>(r.attached->serial) : 0);
    }

    void makeObject(ColliderRecord& r)
    {
        r.object = std::make_unique<btCollisionObject>();
        btCollisionObject& o = *r.object;
        o.setCollisionShape(r.shape.get());
        if (r.builtTrigger) {
            o.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT);
            o.setActivationState(DISABLE_DEACTIVATION);
        } else {
            o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        }
        o.setUserPointer(&r);
        o.setUserIndex(kColliderObject);
        setObjectFlags(r);
        r.pushed = colliderPose(*r.collider);
        o.setWorldTransform(r.pushed);
        o.setInterpolationWorldTransform(r.pushed);
        world.addCollisionObject(&o, groupOf(layerBit(r.layer)), -1);
    }

    void rebuildBody(BodyRecord& b)
    {
        takeOutOfWorld(b);
        const Rigidbody& rb = *b.rb;
        std::sort(b.children.begin(), b.children.end(), bySerial<ColliderRecord>);
        const btTransform pose = bodyPose(rb);
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
        LayerMask layers = 0;
        for (ColliderRecord* child : b.children) {
            child->localInBody = pose.inverse() * colliderPose(*child->collider);
            compound->addChildShape(child->localInBody, child->shape.get());
            layers |= layerBit(child->layer);
        }
        if (layers == 0) {
            layers = layerBit(rb.gameObject().layer());
        }
        btRigidBody& body = *b.body;
        b.applied = BodySettings::of(rb);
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
        body.setAngularFactor(b.applied.freezeRotation ? 0.0f : 1.0f);
        body.setDamping(dampingFor(b.applied.drag), dampingFor(b.applied.angularDrag));
        if (b.applied.useGravity) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        } else {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
        body.setUserPointer(&b);
        body.setUserIndex(kBodyObject);
        body.setUserIndex2(kMovingFlag | (kinematic ? 0 : kDynamicFlag));
        body.setUserIndex3(static_cast<int>(b.serial));
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        world.addRigidBody(&body, groupOf(layers), -1);
        b.inWorld = true;
        b.rebuild = false;
    }

    // --- the step ----------------------------------------------------------

    void refresh(ColliderRecord& r)
    {
        const Collider& c = *r.collider;
        const bool shapeChanged = !(c.shape() == r.builtShape) || c.transform().lossyScale() != r.builtScale;
        if (shapeChanged || c.isTrigger != r.builtTrigger) {
            detach(r);
            if (shapeChanged) {
                buildShape(r);
            } else {
                r.builtTrigger = c.isTrigger;
            }
            topologyDirty = true;
            return;
        }
        const int layer = c.gameObject().layer();
        if (layer != r.layer) {
            r.layer = layer;
            if (r.object && r.object->getBroadphaseHandle()) {
                r.object->getBroadphaseHandle()->m_collisionFilterGroup = groupOf(layerBit(layer));
            }
            if (r.body) {
                takeOutOfWorld(*r.body); // its layers are the union of its parts'
            }
        }
    }

    void pushPoses(float dt)
    {
        for (auto& r : colliders) {
            if (!r->object || !r->usable()) {
                continue;
            }
            const btTransform pose = colliderPose(*r->collider);
            if (pose == r->pushed || !finite(toVec(pose.getOrigin()))) {
                continue;
            }
            r->pushed = pose;
            r->object->setWorldTransform(pose);
        }
        for (auto& b : bodies) {
            if (!b->inWorld) {
                continue;
            }
            if (!(BodySettings::of(*b->rb) == b->applied)) {
                rebuildBody(*b);
            }
            pushBody(*b, dt);
        }
    }

    void pushBody(BodyRecord& b, float dt)
    {
        btRigidBody& body = *b.body;
        btTransform target = bodyPose(*b.rb);
        if (!finite(toVec(target.getOrigin()))) {
            target = body.getWorldTransform();
        }
        if (b.movePosition) {
            target.setOrigin(toBt(*b.movePosition));
        }
        if (b.moveRotation) {
            target.setRotation(toBt(*b.moveRotation));
        }
        updateParts(b, bodyPose(*b.rb));
        if (b.applied.isKinematic) {
            b.preLinear = (target.getOrigin() - body.getWorldTransform().getOrigin()) / dt;
            b.preAngular = btVector3(0, 0, 0);
            body.setWorldTransform(target);
            return;
        }
        if (b.movePosition || b.moveRotation || !samePose(target, body.getWorldTransform())) {
            // Game code placed the body: it continues from there.
            body.setWorldTransform(target);
            body.setInterpolationWorldTransform(target);
            body.activate(true);
        }
        b.preLinear = body.getLinearVelocity();
        b.preAngular = body.getAngularVelocity();
    }

    // Parts moved within their body (an animated child) follow it.
    void updateParts(BodyRecord& b, const btTransform& pose)
    {
        bool moved = false;
        for (std::size_t i = 0; i < b.children.size(); ++i) {
            ColliderRecord& child = *b.children[i];
            const btTransform local = pose.inverse() * colliderPose(*child.collider);
            if (samePose(local, child.localInBody)) {
                continue;
            }
            child.localInBody = local;
            b.compound->updateChildTransform(static_cast<int>(i), local, false);
            moved = true;
        }
        if (moved) {
            b.compound->recalculateLocalAabb();
        }
    }

    void writeBack()
    {
        for (auto& b : bodies) {
            if (!b->inWorld || !b->rb) {
                continue;
            }
            Transform& t = b->rb->transform();
            if (b->applied.isKinematic) {
                if (b->movePosition) {
                    t.setPosition(*b->movePosition);
                }
                if (b->moveRotation) {
                    t.setRotation(*b->moveRotation);
                }
            } else if (b->body->isActive() || b->movePosition || b->moveRotation) {
                const btTransform& pose = b->body->getWorldTransform();
                t.setPosition(toVec(pose.getOrigin()));
                t.setRotation(toQuat(pose.getRotation()));
            }
            b->movePosition.reset();
            b->moveRotation.reset();
        }
    }
};


// --- PhysicsWorld ------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld()
{
    for (auto& r : impl_->colliders) {
        if (r->collider) {
            r->collider->world_ = nullptr;
        }
    }
    for (auto& b : impl_->bodies) {
        if (b->rb) {
            b->rb->world_ = nullptr;
        }
    }
}

void PhysicsWorld::sceneLoaded(Scene& scene)
{
    // Objects that came alive before this world existed join now.
    for (Component* c : scene.liveComponents()) {
        if (auto* rb = dynamic_cast<Rigidbody*>(c); rb && rb->isActiveAndEnabled() && !rb->record_) {
            rb->world_ = this;
            addBody(*rb);
        }
    }
    for (Component* c : scene.liveComponents()) {
        if (auto* col = dynamic_cast<Collider*>(c); col && col->isActiveAndEnabled() && !col->record_) {
            col->world_ = this;
            addCollider(*col);
        }
    }
}

void PhysicsWorld::sceneUnloading(Scene&) { impl_->clear(); }

void PhysicsWorld::physicsStep(float dt)
{
    Impl& w = *impl_;
    w.applyChanges();
    for (auto& r : w.colliders) {
        if (r->usable()) {
            w.refresh(*r);
        }
    }
    w.applyChanges();
    w.pushPoses(dt);
    w.world.stepSimulation(dt, 0);
    w.writeBack();
    w.contacts.gather();
}

void PhysicsWorld::afterPhysicsStep()
{
    impl_->tracker.deliver();
    impl_->applyChanges();
}

void PhysicsWorld::addCollider(Collider& collider)
{
    Impl& w = *impl_;
    if (ColliderRecord* r = collider.record_) {
        r->leaving = false; // back before it was taken out
        return;
    }
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->serial = w.nextSerial++;
    collider.record_ = record.get();
    w.colliders.push_back(std::move(record));
    w.topologyDirty = true;
    w.afterChange();
}

void PhysicsWorld::removeCollider(Collider& collider)
{
    if (!collider.record_) {
        return;
    }
    collider.record_->leaving = true;
    impl_->tracker.colliderLeaving(collider);
    impl_->afterChange();
}

void PhysicsWorld::forgetCollider(Collider& collider)
{
    impl_->tracker.colliderGone(collider);
    if (ColliderRecord* r = collider.record_) {
        r->leaving = true;
        r->collider = nullptr;
        collider.record_ = nullptr;
    }
    impl_->afterChange();
}

void PhysicsWorld::addBody(Rigidbody& rb)
{
    Impl& w = *impl_;
    if (BodyRecord* b = rb.record_) {
        b->leaving = false;
        return;
    }
    auto record = std::make_unique<BodyRecord>();
    record->rb = &rb;
    record->serial = w.nextSerial++;
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &record->empty);
    record->body = std::make_unique<btRigidBody>(info);
    record->body->setLinearVelocity(toBt(rb.velocity_));
    record->body->setAngularVelocity(toBt(glm::radians(rb.angularVelocity_)));
    rb.record_ = record.get();
    w.bodies.push_back(std::move(record));
    w.topologyDirty = true;
    w.afterChange();
}

void PhysicsWorld::removeBody(Rigidbody& rb)
{
    if (BodyRecord* b = rb.record_) {
        rb.velocity_ = toVec(b->body->getLinearVelocity());
        rb.angularVelocity_ = glm::degrees(toVec(b->body->getAngularVelocity()));
        b->leaving = true;
        impl_->topologyDirty = true;
    }
    impl_->afterChange();
}

void PhysicsWorld::forgetBody(Rigidbody& rb)
{
    if (BodyRecord* b = rb.record_) {
        b->leaving = true;
        b->rb = nullptr;
        rb.record_ = nullptr;
        impl_->topologyDirty = true;
    }
    impl_->afterChange();
}

Vec3 PhysicsWorld::bodyVelocity(const Rigidbody& rb) const { return toVec(rb.record_->body->getLinearVelocity()); }

void PhysicsWorld::setBodyVelocity(Rigidbody& rb, const Vec3& v)
{
    rb.record_->body->setLinearVelocity(toBt(v));
    rb.record_->body->activate(true);
}

Vec3 PhysicsWorld::bodyAngularVelocity(const Rigidbody& rb) const
{
    return glm::degrees(toVec(rb.record_->body->getAngularVelocity()));
}

void PhysicsWorld::setBodyAngularVelocity(Rigidbody& rb, const Vec3& degreesPerSecond)
{
    rb.record_->body->setAngularVelocity(toBt(glm::radians(degreesPerSecond)));
    rb.record_->body->activate(true);
}

void PhysicsWorld::pushBody(Rigidbody& rb, const Vec3& force, const Vec3* worldPoint, ForceMode mode)
{
    btRigidBody& body = *rb.record_->body;
    if (rb.record_->applied.isKinematic || body.getInvMass() <= 0.0f || !finite(force)) {
        return;
    }
    btVector3 f = toBt(force);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        f /= body.getInvMass();
    }
    const bool impulse = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    body.activate(true);
    if (worldPoint) {
        const btVector3 arm = toBt(*worldPoint) - body.getCenterOfMassPosition();
        impulse ? body.applyImpulse(f, arm) : body.applyForce(f, arm);
    } else {
        impulse ? body.applyCentralImpulse(f) : body.applyCentralForce(f);
    }
}

void PhysicsWorld::explodeAt(Rigidbody& rb, float force, const Vec3& position, float radius,
                             float upwardsModifier, ForceMode mode)
{
    btRigidBody& body = *rb.record_->body;
    btVector3 low, high;
    body.getAabb(low, high);
    const Vec3 nearest = glm::clamp(position, toVec(low), toVec(high));
    const float distance = glm::length(nearest - position);
    if (radius > 0.0f && distance > radius) {
        return;
    }
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    const Vec3 apparentCentre = position - kUp * upwardsModifier;
    Vec3 direction = toVec(body.getCenterOfMassPosition()) - apparentCentre;
    const float length = glm::length(direction);
    direction = length > 1.0e-6f ? direction / length : kUp;
    pushBody(rb, direction * (force * falloff), &nearest, mode);
}

void PhysicsWorld::moveBody(Rigidbody& rb, const Vec3* position, const Quat* rotation)
{
    if (position) {
        rb.record_->movePosition = *position;
    }
    if (rotation) {
        rb.record_->moveRotation = glm::normalize(*rotation);
    }
}

bool PhysicsWorld::bodySleeping(const Rigidbody& rb) const
{
    return rb.record_->body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::setBodySleeping(Rigidbody& rb, bool sleeping)
{
    btRigidBody& body = *rb.record_->body;
    if (!sleeping) {
        body.activate(true);
    } else if (!rb.record_->applied.isKinematic) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setActivationState(ISLAND_SLEEPING);
    }
}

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
