#pragma once

#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/render/MeshData.h"
#include "platform/engine/render/MeshRenderer.h"

namespace eng {

// Builds the low-poly shapes MeshRenderer names, in the sizes it documents.
class ProceduralMeshes {
public:
    static MeshData shape(MeshShape shape);
    // A round shape with fewer sides, for copies a few pixels across, where
    // nobody can count them; empty for the shapes that have no such version.
    static MeshData farShape(MeshShape shape);
    static MeshData box();
    static MeshData sphere(int slices = kSlices, int stacks = kSphereStacks);
    static MeshData capsule(int slices = kSlices, int stacksPerHalf = kCapsuleStacks);
    static MeshData cylinder();
    static MeshData cone();
    static MeshData plane();
    // `heights` must hold resolution x resolution samples (see MeshRenderer).
    static MeshData terrain(const std::vector<float>& heights, int resolution, const Vec3& size);

private:
    // Low poly on purpose: readable shapes at a cost a phone can bear.
    static constexpr int kSlices = 16;
    static constexpr int kSphereStacks = 12;
    static constexpr int kCapsuleStacks = 4; // per half sphere

    // One ring of a shape turned about Y: its radius and height, and the
    // normal's outward and upward parts.
    struct Ring {
        float radius, y, normalOut, normalUp;
    };
    static void lathe(MeshData& mesh, const std::vector<Ring>& rings, int slices = kSlices);
    static void cap(MeshData& mesh, float radius, float y, bool up);
    static void vertex(MeshData& mesh, const Vec3& p, const Vec3& n);
};

} // namespace eng
