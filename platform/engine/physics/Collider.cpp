#include "platform/engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"

namespace eng {

namespace {

constexpr int kRoundSegments = 12;
constexpr int kRoundRings = 8; // even, so a capsule splits at its equator

Vec3 axisVector(int axis)
{
    Vec3 v(0.0f);
    v[axis] = 1.0f;
    return v;
}

} // namespace

template class SubsystemMember<Collider, PhysicsWorld>;

// Contacts ask for it every step, and the walk up the parents casts every
// component on the way; the answer only changes with the hierarchy.
Rigidbody* Collider::attachedRigidbody() const
{
    // A null result is cached too, so a collider without a body does not repeat the walk until the
    // hierarchy changes.
    if (attachedVersion_ != GameObject::structureVersion()) {
        attached_ = gameObject().getComponentInParent<Rigidbody>();
        attachedVersion_ = GameObject::structureVersion();
    }
    return attached_;
}

namespace {

// Half the size of a shape in its own space, and its middle there.
void localBox(const ColliderShape& shape, Vec3& middle, Vec3& half)
{
    middle = Vec3(0.0f);
    switch (shape.kind) {
    case ColliderShape::Kind::Box:
        half = glm::abs(shape.size) * 0.5f;
        break;
    case ColliderShape::Kind::Sphere:
        half = Vec3(std::abs(shape.radius));
        break;
    case ColliderShape::Kind::Capsule:
        half = Vec3(std::abs(shape.radius));
        if (shape.direction >= 0 && shape.direction < 3) {
            // The height includes the caps, so a capsule never reaches less than its radius along
            // its axis.
            half[shape.direction] = std::max(std::abs(shape.radius), std::abs(shape.height) * 0.5f);
        }
        break;
    case ColliderShape::Kind::Mesh: {
        if (!shape.vertices || shape.vertices->empty()) {
            half = Vec3(0.0f);
            break;
        }
        Vec3 lo = shape.vertices->front(), hi = lo;
        for (const Vec3& v : *shape.vertices) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        middle = (lo + hi) * 0.5f;
        half = (hi - lo) * 0.5f;
        break;
    }
    }
}

} // namespace

Bounds Collider::bounds() const
{
    Vec3 middle(0.0f), half(0.0f);
    localBox(shape(), middle, half);
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    const Quat rotation = t.rotation();
    // `center` and the shape's own middle are both in local units, so they are scaled first and
    // then rotated.
    const Vec3 worldMiddle = t.position() + rotation * ((center + middle) * scale);
    // The rotated box's reach along each world axis.
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // A negative scale mirrors the shape, but a half size must stay positive.
    const Vec3 scaledHalf = glm::abs(half * scale);
    Vec3 extents(0.0f);
    for (int i = 0; i < 3; ++i) {
        // Half sizes (2, 1, 1) turned 90 degrees about Y give extents (1, 1, 2), as the long local
        // X now lies along world Z.
        extents += glm::abs(axes[i]) * scaledHalf[i];
    }
    return {worldMiddle, extents};
}

bool Collider::isWalkable() const { return walkable && !isTrigger && isActiveAndEnabled(); }

void Collider::appendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const
{
    if (isWalkable()) {
        appendShapeTriangles(vertices, indices);
    }
}

void Collider::appendRoundTriangles(const Vec3& worldCenter, const Quat& rotation, float radius,
                                    float halfLength, int axis, std::vector<Vec3>& vertices,
                                    std::vector<int>& indices)
{
    // A latitude-longitude sphere around the local axis; the rings of each
    // half are pushed apart by the capsule's straight part.
    const Vec3 up = axisVector(axis);
    // Taking the side axes in cyclic order keeps the three right-handed, so the winding below
    // faces outwards whichever axis is chosen.
    const Vec3 side1 = axisVector((axis + 1) % 3);
    const Vec3 side2 = axisVector((axis + 2) % 3);
    const int base = static_cast<int>(vertices.size());
    const float pi = 3.14159265358979f;
    for (int ring = 0; ring <= kRoundRings; ++ring) {
        const float polar = pi * static_cast<float>(ring) / kRoundRings; // 0 at the top
        // Rings 0 to 4 are lifted and 5 to 8 lowered, so the band between rings 4 and 5 spans the
        // straight part. With `halfLength` 0 the result is a plain sphere.
        const float lift = ring <= kRoundRings / 2 ? halfLength : -halfLength;
        for (int seg = 0; seg < kRoundSegments; ++seg) {
            const float around = 2.0f * pi * static_cast<float>(seg) / kRoundSegments;
            const Vec3 local = up * (radius * std::cos(polar) + lift) +
                               (side1 * std::cos(around) + side2 * std::sin(around)) * (radius * std::sin(polar));
            vertices.push_back(worldCenter + rotation * local);
        }
    }
    // The wrap closes the seam: segment 12 is segment 0 of the same ring, so no duplicate column
    // of vertices is needed. `base` skips whatever other colliders have already appended.
    auto at = [&](int ring, int seg) { return base + ring * kRoundSegments + seg % kRoundSegments; };
    for (int ring = 0; ring < kRoundRings; ++ring) {
        for (int seg = 0; seg < kRoundSegments; ++seg) {
            // At the poles a whole ring falls on practically one point, so one of the two
            // triangles in each quad there has next to no area.
            const int a = at(ring, seg), b = at(ring, seg + 1), c = at(ring + 1, seg), d = at(ring + 1, seg + 1);
            // Counter-clockwise seen from outside.
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    }
}

} // namespace eng
