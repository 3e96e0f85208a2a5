#include "platform/fps_kit/Ragdoll.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/ConeTwistJoint.h"
#include "platform/engine/physics/HingeJoint.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/engine/render/MeshRenderer.h"

namespace eng {

namespace {

// Air and the ground's grip take the swing out of a fallen body, so it comes
// to rest in a couple of seconds instead of rocking on.
constexpr float kDrag = 0.1f;
constexpr float kAngularDrag = 2.0f;
// How much of a hit's push a body with no hit to fall from gets.
constexpr float kSlumpShare = 0.25f;
// A body that has only just been pushed is not yet still, whatever it reads.
constexpr double kShortestFall = 0.5;
// Slower than this, every part for a while, the body lies still. Bullet's own
// sleep waits two seconds, and a heap of joints and contacts trembles above its
// limits for much longer, all the while costing a solve every step.
constexpr float kStillSpeed = 0.3f; // metres a second
constexpr float kStillTurn = 60.0f; // degrees a second
constexpr double kStillFor = 0.3;  // seconds

// The point of the line from `origin` along the unit `direction` nearest to `point`.
Vec3 nearestOnLine(const Vec3& origin, const Vec3& direction, const Vec3& point)
{
    return origin + direction * glm::dot(point - origin, direction);
}

} // namespace

void Ragdoll::takePose(const GameObject& living)
{
    for (const RagdollPart& wanted : RagdollPart::human()) {
        GameObject* mine = gameObject().findChild(wanted.path);
        const GameObject* theirs = living.findChild(wanted.path);
        if (mine && theirs) {
            mine->transform().setLocalPosition(theirs->transform().localPosition());
            mine->transform().setLocalRotation(theirs->transform().localRotation());
        }
    }
}

void Ragdoll::fall(const Vec3& direction, const Vec3& origin)
{
    const float length = glm::length(direction);
    hitDirection_ = length > 1.0e-6f && std::isfinite(length) ? direction / length : Vec3(0.0f);
    hitOrigin_ = origin;
    build();
}

void Ragdoll::onStarted() { build(); }

void Ragdoll::build()
{
    if (built_) {
        return;
    }
    built_ = true;
    fellAt_ = time().time;
    for (const RagdollPart& wanted : RagdollPart::human()) {
        addPart(wanted);
    }
}

void Ragdoll::addPart(const RagdollPart& wanted)
{
    GameObject* object = gameObject().findChild(wanted.path);
    if (!object || (!wanted.parent.empty() && !find(wanted.parent))) {
        return;
    }
    Part part;
    part.object = object;
    part.collider = addCollider(*object);
    part.body = object->addComponent<Rigidbody>();
    part.body->mass = wanted.mass;
    part.body->drag = kDrag;
    part.body->angularDrag = kAngularDrag;
    added_.emplace_back(part.body);
    addJoint(wanted, part);
    parts_.push_back(part);
}

void Ragdoll::addJoint(const RagdollPart& wanted, Part& part)
{
    if (wanted.joint == RagdollPart::Joint::None) {
        return;
    }
    Joint* joint = nullptr;
    if (wanted.joint == RagdollPart::Joint::Hinge) {
        auto* hinge = part.object->addComponent<HingeJoint>();
        hinge->lowerLimit = wanted.limits.x;
        hinge->upperLimit = wanted.limits.y;
        joint = hinge;
    } else {
        auto* cone = part.object->addComponent<ConeTwistJoint>();
        cone->swingLimit1 = wanted.limits.x;
        cone->swingLimit2 = wanted.limits.y;
        cone->twistLimit = wanted.limits.z;
        joint = cone;
    }
    joint->connectedBody = find(wanted.parent)->body;
    joint->anchor = wanted.anchor;
    joint->axis = wanted.axis;
    added_.emplace_back(joint);
}

// The part's shape is its "Mesh" child's: a box or a ball of the same size.
Collider* Ragdoll::addCollider(GameObject& object)
{
    const GameObject* mesh = object.findChild("Mesh");
    const MeshRenderer* look = mesh ? mesh->getComponent<MeshRenderer>() : nullptr;
    const Vec3 centre = mesh ? mesh->transform().localPosition() : Vec3(0.0f);
    const Vec3 size = mesh ? glm::abs(mesh->transform().localScale()) : Vec3(0.1f);
    Collider* collider = nullptr;
    if (look && look->mesh == MeshShape::Sphere) {
        auto* ball = object.addComponent<SphereCollider>();
        ball->radius = 0.5f * std::max({size.x, size.y, size.z});
        collider = ball;
    } else {
        auto* box = object.addComponent<BoxCollider>();
        box->size = size;
        collider = box;
    }
    collider->center = centre;
    added_.emplace_back(collider);
    return collider;
}

const Ragdoll::Part* Ragdoll::find(std::string_view path) const
{
    for (const Part& p : parts_) {
        if (p.object == gameObject().findChild(path)) {
            return &p;
        }
    }
    return nullptr;
}

// The bodies and joints take hold at the first step; the push comes at the
// next, on bodies that have their weights.
void Ragdoll::onPhysicsStep()
{
    if (!falling() || pushed_ || ++stepsSinceBuilt_ < 2) {
        return;
    }
    pushed_ = true;
    push();
}

void Ragdoll::push()
{
    float impulse = hitImpulse;
    if (hitDirection_ == Vec3(0.0f)) {
        // Nothing to fall away from: the body slumps forwards, as a standing
        // body balanced on its joints would otherwise stay up.
        hitDirection_ = gameObject().transform().forward();
        hitOrigin_ = gameObject().transform().position() - hitDirection_;
        impulse *= kSlumpShare;
    }
    const Part* struck = struckPart();
    if (!struck) {
        return;
    }
    const Vec3 centre = struck->collider->bounds().center;
    const Vec3 at = struck->collider->closestPointOnBounds(nearestOnLine(hitOrigin_, hitDirection_, centre));
    struck->body->addForceAtPosition(hitDirection_ * impulse, at, ForceMode::Impulse);
}

const Ragdoll::Part* Ragdoll::struckPart() const
{
    const Part* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const Part& p : parts_) {
        const Vec3 centre = p.collider->bounds().center;
        const float d = glm::length(centre - nearestOnLine(hitOrigin_, hitDirection_, centre));
        if (d < best) {
            best = d;
            nearest = &p;
        }
    }
    return nearest;
}

void Ragdoll::onFrame()
{
    if (!falling()) {
        return;
    }
    const double now = time().time;
    if (!pushed_ || now - fellAt_ < kShortestFall || !still()) {
        stillSince_ = now;
    }
    if (now - fellAt_ >= freezeAfter || now - stillSince_ >= kStillFor) {
        freeze();
    }
}

bool Ragdoll::still() const
{
    return std::all_of(parts_.begin(), parts_.end(), [](const Part& p) {
        return p.body->isSleeping() || (glm::length(p.body->velocity()) < kStillSpeed &&
                                        glm::length(p.body->angularVelocity()) < kStillTurn);
    });
}

// Joints first: they hold the bodies.
void Ragdoll::freeze()
{
    frozen_ = true;
    for (auto it = added_.rbegin(); it != added_.rend(); ++it) {
        if (Component* c = it->get()) {
            scene().destroy(*c);
        }
    }
    added_.clear();
    parts_.clear();
}

namespace {
const Registration<Ragdoll> registration("Ragdoll", [](TypeBuilder<Ragdoll>& t) {
    t.field("hitImpulse", &Ragdoll::hitImpulse).field("freezeAfter", &Ragdoll::freezeAfter);
});
} // namespace

} // namespace eng
