/*
 * Keeps a triangle mesh as plain arrays, registers them as fields and presents them in two ways.
 * The shape points at the arrays and carries a version number to tell meshes apart, while the
 * appended triangles are copies moved into world space. Checking is separate from setting, so bad
 * data can be stored.
 */
#include "platform/engine/physics/MeshCollider.h"

#include <fmt/format.h>

#include "platform/engine/scene/Transform.h"

namespace eng {

namespace {

const Registration<MeshCollider> registration("MeshCollider", [](TypeBuilder<MeshCollider>& t) {
    Collider::describeFields(t);
    t.field("vertices", &MeshCollider::vertices).field("triangles", &MeshCollider::triangles);
});

} // namespace

void MeshCollider::setMesh(std::vector<Vec3> meshVertices, std::vector<std::int32_t> meshTriangles)
{
    vertices = std::move(meshVertices);
    triangles = std::move(meshTriangles);
    // A new mesh of the same sizes changes the shape's version through this count alone.
    ++version_;
}

std::optional<std::string> MeshCollider::meshProblem() const
{
    // An empty mesh passes: zero indices divide evenly and the loop has nothing to test.
    if (triangles.size() % 3 != 0) {
        return fmt::format("{} triangle indices is not a whole number of triangles", triangles.size());
    }
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        if (triangles[i] < 0 || static_cast<std::size_t>(triangles[i]) >= vertices.size()) {
            return fmt::format("triangle index {} (entry {}) is outside the {} vertices", triangles[i], i,
                               vertices.size());
        }
    }
    return std::nullopt;
}

ColliderShape MeshCollider::shape() const
{
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.vertices = &vertices;
    s.triangles = &triangles;
    // Sizes catch edits to the public fields that bypass setMesh.
    s.meshVersion = version_ * 0x100000001ull + vertices.size() * 7919u + triangles.size();
    return s;
}

void MeshCollider::appendShapeTriangles(std::vector<Vec3>& out, std::vector<int>& indices) const
{
    if (meshProblem()) {
        return;
    }
    // Indices shift past the vertices already there: after 10 earlier ones, index 2 becomes 12.
    const int base = static_cast<int>(out.size());
    for (const Vec3& v : vertices) {
        out.push_back(transform().transformPoint(center + v));
    }
    for (const int i : triangles) {
        indices.push_back(base + i);
    }
}

} // namespace eng
