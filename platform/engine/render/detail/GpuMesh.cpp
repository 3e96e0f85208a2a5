/*
 * Copies a mesh's vertices, indices and optional colours into GL buffers and records their layout
 * in a vertex array, so that drawing needs only a bind and one call. The bounding radius is
 * measured on the way in, as the CPU data is not kept.
 */
#include "platform/engine/render/detail/GpuMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/render/detail/GlApi.h"

namespace eng {

GpuMesh::GpuMesh(const MeshData& data) : indexCount_(static_cast<int>(data.indices.size()))
{
    float farthest = 0.0f;
    // Six floats make a vertex, position then normal. Squared lengths are compared and the root
    // taken once: a farthest corner at (1, 2, 2) gives 9, so a radius of 3. An empty mesh gets 0.
    for (std::size_t i = 0; i + 2 < data.vertices.size(); i += 6) {
        const float x = data.vertices[i], y = data.vertices[i + 1], z = data.vertices[i + 2];
        farthest = std::max(farthest, x * x + y * y + z * z);
    }
    radius_ = std::sqrt(farthest);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(float)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The vertex array remembers the index buffer binding, so it must still be bound here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = 6 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    // Three colour floats against six vertex floats: 24 vertices have 144 and need exactly 72.
    // With another count the colours are left out, and the attribute stays disabled.
    if (!data.colors.empty() && data.colors.size() == data.vertices.size() / 2) {
        glGenBuffers(1, &cbo_);
        glBindBuffer(GL_ARRAY_BUFFER, cbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.colors.size() * sizeof(float)), data.colors.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(kColorAttribute);
        glVertexAttribPointer(kColorAttribute, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    }
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh()
{
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ebo_);
    if (cbo_ != 0) {
        glDeleteBuffers(1, &cbo_);
    }
}

void GpuMesh::bind() const { glBindVertexArray(vao_); }

void GpuMesh::drawInstanced(int count) const
{
    // The null pointer is an offset of 0 into the index buffer held by the bound vertex array.
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);
}

} // namespace eng
