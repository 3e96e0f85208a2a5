/*
 * Uploads a MeshData's vertices and indices into GL buffers once, and records their layout in a
 * vertex array. Callers bind first and then draw, one copy or many, as the draw calls use
 * whichever vertex array is bound. A bounding sphere is worked out from the same data during
 * construction, so the source arrays are not needed afterwards.
 */
#include "platform/engine/render/GpuMesh.h"

#include <algorithm>

#include <epoxy/gl.h>
#include <glm/geometric.hpp>

namespace eng {

GpuMesh::GpuMesh(const MeshData& data) : indexCount_(static_cast<int>(data.indices.size()))
{
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(float)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The vertex array remembers the element buffer, so this binding must happen while vao_ is
    // bound and stay until it is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    // Each vertex takes 24 bytes: the position at offset 0 and the normal at offset 12. Attribute
    // slots 0 and 1 must match the vertex shader's inputs.
    constexpr GLsizei stride = 6 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    measureBounds(data);
}

// Centres the sphere on the bounding box, then reaches out to the farthest vertex. A cube from
// -0.5 to 0.5 gets centre 0 and radius about 0.866. An empty mesh keeps the initial bounds.
void GpuMesh::measureBounds(const MeshData& data)
{
    if (data.vertices.empty()) {
        return;
    }
    Vec3 low(data.vertices[0], data.vertices[1], data.vertices[2]), high = low;
    for (std::size_t i = 0; i + 2 < data.vertices.size(); i += 6) {
        const Vec3 v(data.vertices[i], data.vertices[i + 1], data.vertices[i + 2]);
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    boundsCenter_ = (low + high) * 0.5f;
    // Needs its own pass, because the centre is known only after the first one has seen the whole
    // box.
    for (std::size_t i = 0; i + 2 < data.vertices.size(); i += 6) {
        const Vec3 v(data.vertices[i], data.vertices[i + 1], data.vertices[i + 2]);
        boundsRadius_ = std::max(boundsRadius_, glm::length(v - boundsCenter_));
    }
}

GpuMesh::~GpuMesh()
{
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ebo_);
}

void GpuMesh::bind() const { glBindVertexArray(vao_); }

void GpuMesh::draw() const { glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr); }

void GpuMesh::drawInstanced(int count) const
{
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);
}

} // namespace eng
