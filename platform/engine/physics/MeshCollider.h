#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/physics/Collider.h"

namespace eng {

// A triangle mesh, in the object's own space. Meshes are for the static world
// and for triggers: a mesh does not give a dynamic rigidbody a body to collide with.
class MeshCollider : public Collider {
public:
    std::vector<Vec3> vertices;
    // Three vertex indices per triangle.
    std::vector<std::int32_t> triangles;

    void setMesh(std::vector<Vec3> meshVertices, std::vector<std::int32_t> meshTriangles);
    // What is wrong with the mesh data, if anything.
    std::optional<std::string> meshProblem() const;

    ColliderShape shape() const override;

protected:
    void appendShapeTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;

private:
    std::uint64_t version_ = 0;
};

} // namespace eng
