#pragma once

#include <cstdint>
#include <vector>

namespace eng {

// Triangles ready for the GPU: six floats a vertex (position, normal), and
// optionally three more a vertex in `colors`, which tint the renderer's colour.
// Front faces wind so that the cross product of (b - a) and (c - a) points
// out of the shape.
struct MeshData {
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<float> colors; // empty, or three floats for every vertex

    std::uint32_t vertexCount() const { return static_cast<std::uint32_t>(vertices.size() / 6); }
    std::size_t triangleCount() const { return indices.size() / 3; }
};

} // namespace eng
