/*
 * Describes a sphere to the physics layer by its radius, and builds a triangle version of it in
 * world space.
 */
#include "platform/engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene/Transform.h"

namespace eng {

namespace {

const Registration<SphereCollider> registration("SphereCollider", [](TypeBuilder<SphereCollider>& t) {
    Collider::describeFields(t);
    t.field("radius", &SphereCollider::radius);
});

} // namespace

ColliderShape SphereCollider::shape() const
{
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius;
    return s;
}

void SphereCollider::appendShapeTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const
{
    const Vec3 scale = glm::abs(transform().lossyScale());
    // The largest axis scale wins, so the sphere stays round: radius 0.5 under scale (1, -3, 2)
    // gives 0.5 * 3 = 1.5.
    const float r = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
    appendRoundTriangles(transform().transformPoint(center), transform().rotation(), r, 0.0f, 1, vertices, indices);
}

} // namespace eng
