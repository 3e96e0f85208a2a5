#pragma once

// Private to the physics layer: only its .cpp files include this, so the
// game never sees a Bullet type.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "platform/engine/core/Math.h"
#include "platform/engine/physics/ColliderShape.h"
#include "platform/engine/physics/Rigidbody.h"

namespace eng {

class Collider;

// What a Bullet object stands for (its user index); its user pointer is the record.
enum ObjectKind : int { kNotOurs = 0, kColliderObject = 1, kBodyObject = 2 };
// Pair rules (user index 2): triggers need a rigidbody on one side, solid
// contacts a dynamic one, as the game's level data expects.
enum PairFlags : int { kMovingFlag = 2, kDynamicFlag = 4 };
// Colliders on one rigidbody never touch each other (user index 3 names the body).

// The rigidbody fields a built body reflects; a difference rebuilds it.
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

struct BodyRecord;

// The physics side of one collider. The collider is null once it has been
// freed; a leaving record is dropped at the next safe point.
//
// Every step reads a herd's thousands of records to gather contacts and
// push poses, so the fields those passes read come first and share one
// cache line; what only a rebuild reads follows.
struct alignas(64) ColliderRecord {
    Collider* collider = nullptr;
    // Joining order, which fixes the order of pairs, parts and query results.
    std::uint64_t serial = 0;
    // A collider that is not part of a body compound has an object of its own.
    // A trigger's object stays out of Bullet's world, as a leaf of TriggerVolumes.
    std::unique_ptr<btCollisionObject> object;
    btDbvtNode* triggerLeaf = nullptr;
    BodyRecord* body = nullptr;     // the compound it is a part of
    BodyRecord* attached = nullptr; // the body it reports to
    int layer = -1;
    bool builtTrigger = false;
    bool leaving = false;
    // What the shape was built from; a difference rebuilds it.
    bool shapeBuilt = false;
    ColliderShape builtShape;
    Vec3 builtScale{1.0f};
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionShape> shape;
    btTransform pushed;
    btTransform localInBody;

    bool usable() const { return collider && !leaving; }
    Rigidbody* rigidbody() const;
};

// The physics side of one rigidbody: a Bullet body whose compound holds the
// shapes of the colliders that are its parts.
//
// As with colliders, what every step reads comes first.
struct alignas(64) BodyRecord {
    Rigidbody* rb = nullptr;
    std::uint64_t serial = 0;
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
    btEmptyShape empty; // the shape of a body with no parts

    bool dynamic() const { return !applied.isKinematic; }
};

inline Rigidbody* ColliderRecord::rigidbody() const { return attached ? attached->rb : nullptr; }

// Sorting by serial keeps every list the same from run to run.
template <class Record> bool bySerial(const Record* a, const Record* b) { return a->serial < b->serial; }

// The collider a Bullet object (or, for a body, its part `childIndex`) stands for.
inline ColliderRecord* recordOf(const btCollisionObject* object, int childIndex)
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

} // namespace eng
