#include "platform/engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <fmt/format.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/ContactTracker.h"
#include "platform/engine/physics/MeshCollider.h"

namespace eng {

namespace {

// What a Bullet object stands for (its user index); its user pointer is the record.
enum ObjectKind : int { kNotOurs = 0, kColliderObject = 1, kBodyObject = 2 };
// Pair rules (user index 2): triggers need a rigidbody on one side, solid
// contacts a dynamic one, as the game's level data expects.
enum PairFlags : int { kTriggerFlag = 1, kMovingFlag = 2, kDynamicFlag = 4 };
// Colliders on one rigidbody never touch each other (user index 3 names the body).

// Far enough for "no limit" without infinities reaching Bullet.
constexpr float kLongestRay = 1.0e6f;

btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Quat toQuat(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

int groupOf(LayerMask bits) { return static_cast<int>(bits); }

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool samePose(const btTransform& a, const btTransform& b)
{
    const btVector3 d = a.getOrigin() - b.getOrigin();
    const float tolerance = 1.0e-5f * (1.0f + a.getOrigin().length());
    return d.length2() <= tolerance * tolerance &&
           std::abs(a.getRotation().dot(b.getRotation())) >= 1.0f - 1.0e-6f;
}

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

struct BodySettings {
    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    bool operator==(const BodySettings&) const = default;

    static BodySettings of(const Rigidbody& rb)
    {
        return {rb.mass, rb.useGravity, rb.isKinematic, rb.freezeRotation, rb.drag, rb.angularDrag};
    }
};

} // namespace

struct BodyRecord;

struct ColliderRecord {
    Collider* collider = nullptr;
    std::uint64_t serial = 0;
    // What the shape was built from; a difference rebuilds it.
    bool shapeBuilt = false;
    ColliderShape builtShape;
    Vec3 builtScale{1.0f};
    bool builtTrigger = false;
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionShape> shape;
    // A collider that is not part of a body compound has an object of its own.
    std::unique_ptr<btCollisionObject> object;
    btTransform pushed;
    BodyRecord* body = nullptr;     // the compound it is a part of
    BodyRecord* attached = nullptr; // the body it reports to
    btTransform localInBody;
    int layer = -1;
    bool leaving = false;

    bool usable() const { return collider && !leaving; }
};

struct BodyRecord {
    Rigidbody* rb = nullptr;
    std::uint64_t serial = 0;
    btEmptyShape empty;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*> children;
    BodySettings applied;
    bool inWorld = false;
    bool rebuild = true;
    bool leaving = false;
    // The velocities going into the step, for the speed of impacts.
    btVector3 preLinear{0, 0, 0};
    btVector3 preAngular{0, 0, 0};
    std::optional<Vec3> movePosition;
    std::optional<Quat> moveRotation;

    bool dynamic() const { return !applied.isKinematic; }
};

namespace {

ColliderRecord* recordOf(const btCollisionObject* object, int childIndex)
{
    switch (object->getUserIndex()) {
    case kColliderObject: return static_cast<ColliderRecord*>(object->getUserPointer());
    case kBodyObject: {
        auto* body = static_cast<BodyRecord*>(object->getUserPointer());
        if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < body->children.size()) {
            return body->children[static_cast<std::size_t>(childIndex)];
        }
        return body->children.size() == 1 ? body->children.front() : nullptr;
    }
    default: return nullptr;
    }
}

bool isTriggerObject(const btCollisionObject* object)
{
    return (object->getUserIndex2() & kTriggerFlag) != 0;
}

// Solid pairs need a dynamic body, trigger pairs any body; and the parts of
// one body never meet.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override
    {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
            return false;
        }
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (a->getUserIndex3() != 0 && a->getUserIndex3() == b->getUserIndex3()) {
            return false;
        }
        const int flags = a->getUserIndex2() | b->getUserIndex2();
        return (flags & kTriggerFlag) ? (flags & kMovingFlag) != 0 : (flags & kDynamicFlag) != 0;
    }
};

struct ClosestRay : btCollisionWorld::RayResultCallback {
    LayerMask mask = kAllLayers;
    bool hitTriggers = false;
    ColliderRecord* record = nullptr;
    btVector3 normal;

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        if (!btCollisionWorld::RayResultCallback::needsCollision(proxy)) {
            return false;
        }
        return hitTriggers || !isTriggerObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& hit, bool normalInWorldSpace) override
    {
        const int child = hit.m_localShapeInfo ? hit.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* r = recordOf(hit.m_collisionObject, child);
        // The parts of a body may sit on other layers than the body as a whole.
        if (!r || !r->usable() || !(layerBit(r->layer) & mask) || (!hitTriggers && r->builtTrigger)) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = hit.m_hitFraction;
        m_collisionObject = hit.m_collisionObject;
        record = r;
        normal = normalInWorldSpace ? hit.m_hitNormalLocal
                                    : hit.m_collisionObject->getWorldTransform().getBasis() * hit.m_hitNormalLocal;
        return hit.m_hitFraction;
    }
};

struct SphereOverlap : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    LayerMask mask = kAllLayers;
    bool hitTriggers = false;
    std::vector<ColliderRecord*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        if (!btCollisionWorld::ContactResultCallback::needsCollision(proxy)) {
            return false;
        }
        return hitTriggers || !isTriggerObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override
    {
        if (point.getDistance() > 0.0f) {
            return 0;
        }
        const bool firstIsProbe = w0->getCollisionObject() == probe;
        const btCollisionObjectWrapper* other = firstIsProbe ? w1 : w0;
        ColliderRecord* r = nullptr;
        if (other->getCollisionObject()->getUserIndex() == kBodyObject && other->getCollisionShape()) {
            // The wrapper of a compound's part carries the part's own shape.
            r = static_cast<ColliderRecord*>(other->getCollisionShape()->getUserPointer());
        }
        if (!r) {
            r = recordOf(other->getCollisionObject(), firstIsProbe ? index1 : index0);
        }
        if (r && r->usable() && (layerBit(r->layer) & mask) && (hitTriggers || !r->builtTrigger) &&
            std::find(found.begin(), found.end(), r) == found.end()) {
            found.push_back(r);
        }
        return 0;
    }
};

} // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter pairFilter;

    std::vector<std::unique_ptr<ColliderRecord>> colliders; // in the order they joined
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    ContactTracker tracker;
    std::uint64_t nextSerial = 1;
    bool topologyDirty = false;

    Impl()
    {
        world.setGravity(btVector3(0, kGravity, 0));
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
        world.getDispatchInfo().m_deterministicOverlappingPairs = true;
    }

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

    static btTransform colliderPose(const Collider& c)
    {
        const Transform& t = c.transform();
        const Quat rotation = t.rotation();
        const Vec3 origin = t.position() + rotation * (c.center * t.lossyScale());
        return btTransform(toBt(rotation), toBt(origin));
    }

    static btTransform bodyPose(const Rigidbody& rb)
    {
        const Transform& t = rb.transform();
        return btTransform(toBt(t.rotation()), toBt(t.position()));
    }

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
        std::sort(b.children.begin(), b.children.end(),
                  [](const ColliderRecord* x, const ColliderRecord* y) { return x->serial < y->serial; });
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

    // --- contacts ----------------------------------------------------------

    static btVector3 velocityAt(const ColliderRecord& r, const btVector3& point)
    {
        if (!r.body) {
            return btVector3(0, 0, 0);
        }
        const BodyRecord& b = *r.body;
        return b.preLinear + b.preAngular.cross(point - b.body->getCenterOfMassPosition());
    }

    static bool mayTouch(const ColliderRecord& a, const ColliderRecord& b)
    {
        if (a.attached && a.attached == b.attached) {
            return false;
        }
        if (a.builtTrigger || b.builtTrigger) {
            return a.attached || b.attached;
        }
        return (a.body && a.body->dynamic()) || (b.body && b.body->dynamic());
    }

    void gatherContacts()
    {
        tracker.beginStep();
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
            if (m.getNumContacts() > 0) {
                gather(m);
            }
        }
        tracker.endStep();
    }

    void gather(const btPersistentManifold& m)
    {
        const btManifoldPoint& first = m.getContactPoint(0);
        ColliderRecord* ra = recordOf(m.getBody0(), first.m_index0);
        ColliderRecord* rb = recordOf(m.getBody1(), first.m_index1);
        if (!ra || !rb || ra == rb || !ra->usable() || !rb->usable() || !mayTouch(*ra, *rb)) {
            return;
        }
        int deepest = 0;
        for (int p = 1; p < m.getNumContacts(); ++p) {
            if (m.getContactPoint(p).getDistance() < m.getContactPoint(deepest).getDistance()) {
                deepest = p;
            }
        }
        const btManifoldPoint& point = m.getContactPoint(deepest);
        const btVector3 at = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
        btVector3 normal = point.m_normalWorldOnB; // from B towards A
        if (ra->serial > rb->serial) {
            std::swap(ra, rb);
            normal = -normal;
        }
        const btVector3 relative = velocityAt(*rb, at) - velocityAt(*ra, at);

        ContactTracker::Sample s;
        s.a = ra->collider;
        s.b = rb->collider;
        s.serialA = ra->serial;
        s.serialB = rb->serial;
        s.trigger = ra->builtTrigger || rb->builtTrigger;
        s.overlapping = point.getDistance() <= 0.0f;
        s.forA = describe(*rb, relative, at, normal);
        s.forB = describe(*ra, -relative, at, -normal);
        tracker.add(s);
    }

    static Collision describe(const ColliderRecord& other, const btVector3& relative, const btVector3& at,
                              const btVector3& normal)
    {
        Collision c;
        c.collider = other.collider;
        c.gameObject = &other.collider->gameObject();
        c.rigidbody = other.attached ? other.attached->rb : nullptr;
        c.relativeVelocity = toVec(relative);
        c.relativeSpeed = relative.length();
        c.point = toVec(at);
        c.normal = toVec(normal);
        return c;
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
    w.gatherContacts();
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
    const float length = glm::length(direction);
    if (!(length > 1.0e-12f) || !finite(origin) || !finite(direction) || !(maxDistance > 0.0f)) {
        return std::nullopt;
    }
    const float reach = std::min(maxDistance, kLongestRay);
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + direction * (reach / length));
    ClosestRay ray;
    ray.m_collisionFilterGroup = -1; // a ray belongs to every layer
    ray.m_collisionFilterMask = groupOf(layerMask);
    ray.mask = layerMask;
    ray.hitTriggers = triggers == QueryTriggers::Collide;
    impl_->world.rayTest(from, to, ray);
    if (!ray.record) {
        return std::nullopt;
    }
    RaycastHit hit;
    hit.point = toVec(from.lerp(to, ray.m_closestHitFraction));
    hit.normal = toVec(ray.normal.normalized());
    hit.distance = ray.m_closestHitFraction * reach;
    hit.collider = ray.record->collider;
    hit.rigidbody = ray.record->attached ? ray.record->attached->rb : nullptr;
    return hit;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& center, float radius, LayerMask layerMask,
                                                   QueryTriggers triggers) const
{
    std::vector<Collider*> out;
    if (!finite(center) || !std::isfinite(radius) || radius < 0.0f) {
        return out;
    }
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    SphereOverlap overlap;
    overlap.probe = &probe;
    overlap.m_collisionFilterGroup = -1;
    overlap.m_collisionFilterMask = groupOf(layerMask);
    overlap.mask = layerMask;
    overlap.hitTriggers = triggers == QueryTriggers::Collide;
    impl_->world.contactTest(&probe, overlap);
    std::sort(overlap.found.begin(), overlap.found.end(),
              [](const ColliderRecord* a, const ColliderRecord* b) { return a->serial < b->serial; });
    for (ColliderRecord* r : overlap.found) {
        out.push_back(r->collider);
    }
    return out;
}

} // namespace eng
