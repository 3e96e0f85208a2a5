/*
 * Describes a capsule in two ways: unscaled for the physics world, and as world-space triangles
 * with the object's scale already applied.
 */
#include "platform/engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene/Transform.h"

namespace eng {

namespace {

const Registration<CapsuleCollider> registration("CapsuleCollider", [](TypeBuilder<CapsuleCollider>& t) {
    Collider::describeFields(t);
    t.field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
});

} // namespace

ColliderShape CapsuleCollider::shape() const
{
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

void CapsuleCollider::appendShapeTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const
{
    // A direction outside 0 to 2 falls back to Y, which also keeps the scale lookups below in
    // range.
    const int axis = direction >= 0 && direction <= 2 ? direction : 1;
    const Vec3 scale = glm::abs(transform().lossyScale());
    const float r = std::abs(radius) * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    // The height includes both caps, so height 2 and radius 0.5 at scale 1 leave 0.5 on each side
    // of the middle. A capsule no longer than its caps becomes a sphere.
    const float halfLength = std::max(0.0f, std::abs(height) * scale[axis] * 0.5f - r);
    appendRoundTriangles(transform().transformPoint(center), transform().rotation(), r, halfLength, axis, vertices,
                         indices);
}

} // namespace eng
