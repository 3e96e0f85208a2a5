/*
 * Sorts mesh copies into batches over one shared instance array, sends that array to a single GPU
 * buffer and draws each batch with one instanced call. A batch is a run in the array, given by its
 * first index and count. The order per view is clear, the add calls, upload, then draw, since
 * batches point into what was last uploaded. Draw and triangle totals keep growing across views
 * until resetCounts.
 */
#include "platform/engine/render/detail/MeshBatches.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/engine/render/detail/GpuMesh.h"
#include "platform/engine/render/detail/GlApi.h"

namespace eng {

// Attribute offsets are computed by counting floats, so padding inside these types would shift
// what the shader reads.
static_assert(sizeof(glm::mat4) == 16 * sizeof(float) && sizeof(glm::mat3) == 9 * sizeof(float) &&
                  sizeof(Color) == 4 * sizeof(float),
              "instance attributes are read as tightly packed floats");

MeshBatches::MeshBatches() { glGenBuffers(1, &buffer_); }

MeshBatches::~MeshBatches() { glDeleteBuffers(1, &buffer_); }

void MeshBatches::clear()
{
    instances_.clear();
    batches_.clear();
}

MeshBatches::Instance MeshBatches::instanceOf(const MeshDraw& d)
{
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale:
    // stretching x by 2 scales a normal's x by 0.5. The model's scale must not be zero on any
    // axis, or there is no inverse.
    return {d.model, glm::inverseTranspose(glm::mat3(d.model)), d.color};
}

// A counting sort in three passes: count the copies per batch, give each batch its run, then fill
// the runs. For meshes A, B, A the counts are 2 and 1, the runs start at 0 and 2, and the copies
// land in slots 0, 2 and 1.
void MeshBatches::addGrouped(const std::vector<const MeshDraw*>& nearToFar)
{
    const std::size_t firstBatch = batches_.size();
    batchOf_.resize(nearToFar.size());
    for (std::size_t i = 0; i < nearToFar.size(); ++i) {
        const MeshDraw& d = *nearToFar[i];
        auto it = std::find_if(batches_.begin() + static_cast<std::ptrdiff_t>(firstBatch), batches_.end(),
                               [&](const Batch& b) { return b.mesh == d.shown() && b.mirrored == d.mirrored; });
        if (it == batches_.end()) {
            batches_.push_back({d.shown(), d.mirrored, 0, 0});
            // The push may have moved the vector's storage, so the iterator is taken afresh.
            it = batches_.end() - 1;
        }
        ++it->count;
        batchOf_[i] = static_cast<std::size_t>(it - batches_.begin());
    }
    std::size_t next = instances_.size();
    for (std::size_t b = firstBatch; b < batches_.size(); ++b) {
        batches_[b].first = next;
        next += batches_[b].count;
        // The count starts again from 0 to serve as the write position in the last pass, which
        // brings it back to its full value.
        batches_[b].count = 0;
    }
    instances_.resize(next);
    for (std::size_t i = 0; i < nearToFar.size(); ++i) {
        Batch& b = batches_[batchOf_[i]];
        instances_[b.first + b.count++] = instanceOf(*nearToFar[i]);
    }
}

void MeshBatches::addInOrder(const std::vector<const MeshDraw*>& farToNear)
{
    for (const MeshDraw* d : farToNear) {
        Batch* last = batches_.empty() ? nullptr : &batches_.back();
        if (last && last->mesh == d->shown() && last->mirrored == d->mirrored &&
            last->first + last->count == instances_.size()) {
            ++last->count;
        } else {
            batches_.push_back({d->shown(), d->mirrored, instances_.size(), 1});
        }
        instances_.push_back(instanceOf(*d));
    }
}

void MeshBatches::upload()
{
    if (instances_.empty()) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    if (instances_.size() > capacity_) {
        // Capacity is counted in copies and doubled to make reallocation rare: 300 copies reserve
        // 600, and 10 reserve 256.
        capacity_ = std::max<std::size_t>(instances_.size() * 2, 256);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                    instances_.data());
}

// Points the bound mesh's instance attributes at the batch's run of copies.
void MeshBatches::bindInstances(const Batch& b) const
{
    constexpr GLsizei stride = sizeof(Instance);
    // The batch's start goes into the attribute offsets, so the instanced draw can count its
    // copies from 0.
    const std::size_t base = b.first * sizeof(Instance);
    auto attribute = [&](GLuint location, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offset));
        // A divisor of 1 advances the attribute once per copy and not once per vertex.
        glVertexAttribDivisor(location, 1);
    };
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // A matrix attribute takes one location per column, and glm stores columns one after another,
    // so placement column 2 starts 32 bytes in.
    for (GLuint column = 0; column < 4; ++column) {
        attribute(kFirstAttribute + column, 4, offsetof(Instance, model) + column * 4 * sizeof(float));
    }
    for (GLuint column = 0; column < 3; ++column) {
        attribute(kFirstAttribute + 4 + column, 3, offsetof(Instance, normalMatrix) + column * 3 * sizeof(float));
    }
    attribute(kFirstAttribute + 7, 4, offsetof(Instance, color));
}

void MeshBatches::draw(std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to; ++i) {
        const Batch& b = batches_[i];
        glFrontFace(b.mirrored ? GL_CCW : GL_CW);
        // The mesh's vertex array must be bound first, because the instance pointers are stored in
        // it. They are set again for each batch, as the array still holds those of its previous
        // draw.
        b.mesh->bind();
        bindInstances(b);
        b.mesh->drawInstanced(static_cast<int>(b.count));
        triangles_ += b.mesh->triangleCount() * b.count;
        ++draws_;
    }
}

} // namespace eng
