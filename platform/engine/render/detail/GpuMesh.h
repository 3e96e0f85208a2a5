#pragma once

#include <cstddef>

#include "platform/engine/render/MeshData.h"

namespace eng {

// A mesh uploaded once to the GPU, drawn as indexed triangles, as many copies
// at a time as the scene pass has of it.
class GpuMesh {
public:
    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Meshes without colours read the attribute's constant value instead (white).
    static constexpr unsigned kColorAttribute = 2;

    void bind() const;
    // `count` copies in one call, each placed by its own instance attributes (after bind).
    void drawInstanced(int count) const;
    std::size_t triangleCount() const { return static_cast<std::size_t>(indexCount_) / 3; }
    // The radius about the mesh's origin that holds every vertex, for culling.
    float radius() const { return radius_; }

private:
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0, cbo_ = 0;
    int indexCount_ = 0;
    float radius_ = 0.0f;
};

} // namespace eng
