#include "platform/engine/physics/BoxCollider.h"

#include "platform/engine/scene/Transform.h"

namespace eng {

namespace {

const Registration<BoxCollider> registration("BoxCollider", [](TypeBuilder<BoxCollider>& t) {
    Collider::describeFields(t);
    t.field("size", &BoxCollider::size);
});

} // namespace

ColliderShape BoxCollider::shape() const
{
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size;
    return s;
}

void BoxCollider::appendShapeTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const
{
    const int base = static_cast<int>(vertices.size());
    const Vec3 half = size * 0.5f;
    // Corner i has x from bit 0, y from bit 1, z from bit 2.
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        vertices.push_back(transform().transformPoint(center + corner));
    }
    // Each face counter-clockwise seen from outside, so the top faces +Y.
    static constexpr int kFaces[6][4] = {
        {0, 4, 6, 2}, {1, 3, 7, 5}, // -X, +X
        {0, 1, 5, 4}, {2, 6, 7, 3}, // -Y, +Y
        {0, 2, 3, 1}, {4, 5, 7, 6}, // -Z, +Z
    };
    for (const auto& f : kFaces) {
        indices.insert(indices.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
    }
}

} // namespace eng
