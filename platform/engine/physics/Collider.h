#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/core/SubsystemMember.h"
#include "platform/engine/navigation/WalkableGeometry.h"
#include "platform/engine/physics/ColliderShape.h"

namespace eng {

class PhysicsRoster;
class PhysicsWorld;
class Rigidbody;
struct ColliderRecord;

class Collider;
extern template class SubsystemMember<Collider, PhysicsWorld>; // in Collider.cpp

// A solid shape or a trigger volume on its object's physics layer, following
// the object's transform and scale. Colliders below a rigidbody move with it
// and report their contacts to its object as well as their own.
class Collider : public SubsystemMember<Collider, PhysicsWorld>, public WalkableGeometry {
public:
    bool isTrigger = false;
    // The navigation mesh is built from walkable colliders.
    bool walkable = false;
    Vec3 center{0.0f};

    // The rigidbody this collider moves with: on its object or the nearest ancestor.
    Rigidbody* attachedRigidbody() const;

    virtual ColliderShape shape() const = 0;

    // The world-space box around this collider as its object now stands.
    Bounds bounds() const;
    // The point of those bounds nearest to `point` (a splash placed where a
    // bullet meets a body, say); the point itself when it lies inside.
    Vec3 closestPointOnBounds(const Vec3& point) const { return bounds().closestPoint(point); }

    // The fields every collider type shares, for the types' registrations.
    template <class T> static void describeFields(TypeBuilder<T>& t)
    {
        t.template field<bool>("isTrigger", &T::isTrigger);
        t.template field<bool>("walkable", &T::walkable);
        t.template field<Vec3>("center", &T::center);
    }

    bool isWalkable() const override;
    void appendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;

protected:
    // World-space triangles of this shape, facing outwards.
    virtual void appendShapeTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const = 0;

    // A sphere (halfLength 0) or capsule around `worldCenter`, its axis along `axis` of `rotation`.
    static void appendRoundTriangles(const Vec3& worldCenter, const Quat& rotation, float radius,
                                     float halfLength, int axis, std::vector<Vec3>& vertices,
                                     std::vector<int>& indices);

private:
    friend class PhysicsWorld;
    friend class PhysicsRoster;

    PhysicsWorld* world_ = nullptr;
    ColliderRecord* record_ = nullptr;
    mutable Rigidbody* attached_ = nullptr;
    mutable std::uint64_t attachedVersion_ = 0; // never a structure version
};

} // namespace eng
