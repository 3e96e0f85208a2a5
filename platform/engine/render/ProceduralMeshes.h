#pragma once

#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/render/MeshData.h"
#include "platform/engine/render/MeshRenderer.h"

namespace eng {

// Builds the low-poly shapes MeshRenderer names, in the sizes it documents.
class ProceduralMeshes {
public:
    static MeshData shape(MeshShape shape);
    static MeshData box();
    static MeshData sphere();
    static MeshData capsule();
    static MeshData cylinder();
    static MeshData cone();
    static MeshData plane();
    // `heights` must hold resolution x resolution samples (see MeshRenderer).
    static MeshData terrain(const std::vector<float>& heights, int resolution, const Vec3& size);

private:
    // One ring of a shape turned about Y: its radius and height, and the
    // normal's outward and upward parts.
    struct Ring {
        float radius, y, normalOut, normalUp;
    };
    static void lathe(MeshData& mesh, const std::vector<Ring>& rings);
    static void cap(MeshData& mesh, float radius, float y, bool up);
    static void vertex(MeshData& mesh, const Vec3& p, const Vec3& n);
};

} // namespace eng
