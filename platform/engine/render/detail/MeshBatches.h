#pragma once

#include <cstddef>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "platform/engine/core/Math.h"

namespace eng {

class GpuMesh;

// One copy of a mesh the scene pass wants drawn.
struct MeshDraw {
    const GpuMesh* mesh;
    const GpuMesh* farMesh; // the same shape with fewer sides, or nullptr
    glm::mat4 model;
    Color color;
    float distance; // from the camera, for the drawing order
    bool mirrored;  // a mirroring scale turns the winding round
    bool small;     // a few pixels across in this view: the far mesh does

    const GpuMesh* shown() const { return small && farMesh ? farMesh : mesh; }
};

// Copies of one mesh drawn together, one instanced call a batch: each copy
// hands the vertex shader its own placement, normal matrix and colour, so a
// hundred trees cost the CPU what one does. Filled, uploaded and drawn anew
// for every view.
class MeshBatches {
public:
    MeshBatches();
    ~MeshBatches();
    MeshBatches(const MeshBatches&) = delete;
    MeshBatches& operator=(const MeshBatches&) = delete;

    // Where the mesh program reads a copy's attributes: its placement takes
    // four locations from here, the normal matrix three, the colour one.
    static constexpr unsigned kFirstAttribute = 3;

    void clear();
    // Solid copies, near to far: one batch for each mesh and winding, at the
    // place of its nearest copy, with its copies near to far within it.
    void addGrouped(const std::vector<const MeshDraw*>& nearToFar);
    // See-through copies, far to near: the order is kept, so only
    // neighbours of one mesh share a call.
    void addInOrder(const std::vector<const MeshDraw*>& farToNear);
    std::size_t size() const { return batches_.size(); }
    // Sends every copy added since `clear` to the GPU, before any `draw`.
    void upload();
    // Draws batches [from, to) with the mesh program in use.
    void draw(std::size_t from, std::size_t to);

    std::size_t drawsDone() const { return draws_; }
    std::size_t trianglesDone() const { return triangles_; }
    void resetCounts() { draws_ = triangles_ = 0; }

private:
    struct Instance {
        glm::mat4 model;
        glm::mat3 normalMatrix;
        Color color;
    };
    struct Batch {
        const GpuMesh* mesh;
        bool mirrored;
        std::size_t first;
        std::size_t count;
    };

    static Instance instanceOf(const MeshDraw& d);
    void bindInstances(const Batch& b) const;

    unsigned buffer_ = 0;
    std::size_t capacity_ = 0;
    std::vector<Instance> instances_;
    std::vector<Batch> batches_;
    std::vector<std::size_t> batchOf_; // each grouped copy's batch, while grouping
    std::size_t draws_ = 0;
    std::size_t triangles_ = 0;
};

} // namespace eng
