/*
 * Builds triangle meshes in memory: six floats per vertex, position then normal, and a list of
 * indices into them. The round shapes describe themselves as rings, which lathe turns about the Y
 * axis, and cap closes their flat ends. Several parts can share one MeshData, so box faces, lathe
 * and cap read vertexCount before they add vertices and offset their indices by it. Triangles are
 * ordered so that the cross product of their first two edges points outward, or up for the plane
 * and the terrain.
 */
#include "platform/engine/render/ProceduralMeshes.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace eng {

namespace {

// The cosine of a float half pi is close to zero but not equal to it, so a ring this thin counts
// as a single point.
constexpr float kPoleRadius = 1e-5f;

} // namespace

void ProceduralMeshes::vertex(MeshData& mesh, const Vec3& p, const Vec3& n)
{
    mesh.vertices.insert(mesh.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}

// Terrain cannot be made from the enum alone, as it needs heights, so it leaves the switch and
// gets the box, as would a value outside the enum.
MeshData ProceduralMeshes::shape(MeshShape shape)
{
    switch (shape) {
    case MeshShape::Box: return box();
    case MeshShape::Sphere: return sphere();
    case MeshShape::Capsule: return capsule();
    case MeshShape::Cylinder: return cylinder();
    case MeshShape::Cone: return cone();
    case MeshShape::Plane: return plane();
    case MeshShape::Terrain: break;
    }
    return box();
}

// ScenePass::farMeshFor takes an empty index list to mean that there is no coarse version. A
// sphere drops from 352 triangles to 80 here, a capsule from 256 to 64.
MeshData ProceduralMeshes::farShape(MeshShape shape)
{
    switch (shape) {
    case MeshShape::Sphere: return sphere(8, 6);
    case MeshShape::Capsule: return capsule(8, 2);
    default: return {};
    }
}

// Corners are repeated for each face, 24 vertices in all, because a shared corner could hold just
// one normal and the edges would look rounded.
MeshData ProceduralMeshes::box()
{
    // Each face: its normal n and two edges u, v with u x v = n.
    struct Face {
        Vec3 n, u, v;
    };
    const Face faces[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    MeshData mesh;
    for (const Face& f : faces) {
        const auto base = mesh.vertexCount();
        // The four corners go round the face in the order -u-v, +u-v, +u+v, -u+v. For the +X face
        // the first is (0.5, -0.5, -0.5).
        vertex(mesh, 0.5f * (f.n - f.u - f.v), f.n);
        vertex(mesh, 0.5f * (f.n + f.u - f.v), f.n);
        vertex(mesh, 0.5f * (f.n + f.u + f.v), f.n);
        vertex(mesh, 0.5f * (f.n - f.u + f.v), f.n);
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return mesh;
}

// Rings must come from the lowest to the highest, or the triangles face inward. Slice j of ring i
// is vertex base + i * slices + j, and a pole still gets one vertex per slice, which keeps that
// numbering regular.
void ProceduralMeshes::lathe(MeshData& mesh, const std::vector<Ring>& rings, int sliceCount)
{
    const auto base = mesh.vertexCount();
    for (const Ring& r : rings) {
        for (int j = 0; j < sliceCount; ++j) {
            const float a = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(sliceCount);
            const float c = std::cos(a), s = std::sin(a);
            const float radius = r.radius > kPoleRadius ? r.radius : 0.0f;
            vertex(mesh, {radius * c, r.y, radius * s},
                   glm::normalize(Vec3(r.normalOut * c, r.normalUp, r.normalOut * s)));
        }
    }
    const auto slices = static_cast<std::uint32_t>(sliceCount);
    // Written as i + 1 < size so that an empty ring list gives no bands; size() - 1 would wrap
    // round to a huge number.
    for (std::uint32_t i = 0; i + 1 < rings.size(); ++i) {
        for (std::uint32_t j = 0; j < slices; ++j) {
            const std::uint32_t a = base + i * slices + j;
            // The modulo closes the ring: with 16 slices, slice 15 joins slice 0 again.
            const std::uint32_t b = base + i * slices + (j + 1) % slices;
            const std::uint32_t c = b + slices;
            const std::uint32_t d = a + slices;
            // At a pole one of the two triangles has no area: leave it out.
            if (rings[i + 1].radius > kPoleRadius) {
                mesh.indices.insert(mesh.indices.end(), {a, d, c});
            }
            // This triangle has its edge a-b on the lower ring, the other one its edge d-c on the
            // upper ring, so each depends on a different radius.
            if (rings[i].radius > kPoleRadius) {
                mesh.indices.insert(mesh.indices.end(), {a, c, b});
            }
        }
    }
}

// The rim gets vertices of its own, since those of the side carry outward normals. It has kSlices
// corners, so it meets a side made with lathe's default slice count.
void ProceduralMeshes::cap(MeshData& mesh, float radius, float y, bool up)
{
    const Vec3 n(0, up ? 1.0f : -1.0f, 0);
    const auto centre = mesh.vertexCount();
    vertex(mesh, {0, y, 0}, n);
    for (int j = 0; j < kSlices; ++j) {
        const float a = glm::two_pi<float>() * static_cast<float>(j) / kSlices;
        vertex(mesh, {radius * std::cos(a), y, radius * std::sin(a)}, n);
    }
    const auto slices = static_cast<std::uint32_t>(kSlices);
    for (std::uint32_t j = 0; j < slices; ++j) {
        const std::uint32_t a = centre + 1 + j;
        const std::uint32_t b = centre + 1 + (j + 1) % slices;
        // Seen from below the same corners run the other way round, so the order is swapped to
        // keep the face outward.
        if (up) {
            mesh.indices.insert(mesh.indices.end(), {centre, b, a});
        } else {
            mesh.indices.insert(mesh.indices.end(), {centre, a, b});
        }
    }
}

// Angles run from the south pole to the north pole in stacks + 1 rings. With 12 stacks they are 15
// degrees apart, and ring 6 is the equator with radius 0.5 at height 0.
MeshData ProceduralMeshes::sphere(int slices, int stacks)
{
    std::vector<Ring> rings;
    for (int i = 0; i <= stacks; ++i) {
        const float phi =
            -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / static_cast<float>(stacks);
        rings.push_back({0.5f * std::cos(phi), 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)});
    }
    MeshData mesh;
    lathe(mesh, rings, slices);
    return mesh;
}

MeshData ProceduralMeshes::capsule(int slices, int stacksPerHalf)
{
    std::vector<Ring> rings;
    // The lower half runs from -90 to 0 degrees, the upper from 0 to 90. Both include their
    // equator, at heights -0.5 and 0.5, and the band lathe puts between those two rings is the
    // straight side.
    for (int half = 0; half < 2; ++half) {
        const float centre = half == 0 ? -0.5f : 0.5f;
        for (int i = 0; i <= stacksPerHalf; ++i) {
            const float phi =
                glm::half_pi<float>() * (static_cast<float>(i) / static_cast<float>(stacksPerHalf) - 1.0f + half);
            rings.push_back({0.5f * std::cos(phi), centre + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)});
        }
    }
    MeshData mesh;
    lathe(mesh, rings, slices);
    return mesh;
}

MeshData ProceduralMeshes::cylinder()
{
    MeshData mesh;
    lathe(mesh, {{0.5f, -1.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.0f}});
    cap(mesh, 0.5f, 1.0f, true);
    cap(mesh, 0.5f, -1.0f, false);
    return mesh;
}

MeshData ProceduralMeshes::cone()
{
    // The side leans in by 0.5 over a height of 1, so its normal is (1, 0.5) outward-up.
    MeshData mesh;
    // The tip is a ring of radius 0, so lathe gives each slice its own copy of the point with that
    // slice's normal and leaves out the triangles without area.
    lathe(mesh, {{0.5f, -0.5f, 1.0f, 0.5f}, {0.0f, 0.5f, 1.0f, 0.5f}});
    cap(mesh, 0.5f, -0.5f, false);
    return mesh;
}

MeshData ProceduralMeshes::plane()
{
    // Ten by ten units, in a grid: lighting and fog are worked out per vertex,
    // so a ground plane stretched over a level needs vertices across it.
    constexpr int kCells = 16;
    constexpr float kSize = 10.0f;
    MeshData mesh;
    const Vec3 n(0, 1, 0);
    for (int j = 0; j <= kCells; ++j) {
        // Both loops include the last index: 16 cells need 17 vertices a side, 0.625 units apart
        // from -5 to 5.
        for (int i = 0; i <= kCells; ++i) {
            const float x = -kSize / 2 + kSize * static_cast<float>(i) / kCells;
            const float z = -kSize / 2 + kSize * static_cast<float>(j) / kCells;
            vertex(mesh, {x, 0, z}, n);
        }
    }
    for (int j = 0; j < kCells; ++j) {
        for (int i = 0; i < kCells; ++i) {
            const auto a = static_cast<unsigned>(j * (kCells + 1) + i);
            const auto b = a + kCells + 1;
            mesh.indices.insert(mesh.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    }
    return mesh;
}

// Heights are stored row by row, with x running fastest, and are multiplied by size.y. The mesh
// starts at its origin and reaches to size.x and size.z, unlike the plane, which is centred. Bad
// input gives an empty mesh.
MeshData ProceduralMeshes::terrain(const std::vector<float>& heights, int resolution, const Vec3& size)
{
    MeshData mesh;
    // Two samples a side are the least that form a cell; with one, the steps below would divide by
    // zero.
    if (resolution < 2 || heights.size() != static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution)) {
        return mesh;
    }
    const float stepX = size.x / static_cast<float>(resolution - 1);
    const float stepZ = size.z / static_cast<float>(resolution - 1);
    auto height = [&](int i, int j) {
        i = std::clamp(i, 0, resolution - 1);
        j = std::clamp(j, 0, resolution - 1);
        return heights[static_cast<std::size_t>(j) * static_cast<std::size_t>(resolution) + static_cast<std::size_t>(i)] * size.y;
    };
    mesh.vertices.reserve(static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution) * 6);
    for (int j = 0; j < resolution; ++j) {
        for (int i = 0; i < resolution; ++i) {
            // Central differences, one-sided at the edges.
            const float dx = (height(i + 1, j) - height(i - 1, j)) /
                             (stepX * static_cast<float>(std::min(i + 1, resolution - 1) - std::max(i - 1, 0)));
            // The divisor counts the steps really spanned: two inside the grid, one at an edge,
            // where clamping makes a neighbour the sample itself.
            const float dz = (height(i, j + 1) - height(i, j - 1)) /
                             (stepZ * static_cast<float>(std::min(j + 1, resolution - 1) - std::max(j - 1, 0)));
            // For a surface y = h(x, z) the upward normal is (-dh/dx, 1, -dh/dz), so flat ground
            // gives (0, 1, 0).
            vertex(mesh, {stepX * static_cast<float>(i), height(i, j), stepZ * static_cast<float>(j)},
                   glm::normalize(Vec3(-dx, 1.0f, -dz)));
        }
    }
    const auto res = static_cast<std::uint32_t>(resolution);
    mesh.indices.reserve(static_cast<std::size_t>(res - 1) * (res - 1) * 6);
    for (std::uint32_t j = 0; j + 1 < res; ++j) {
        for (std::uint32_t i = 0; i + 1 < res; ++i) {
            const std::uint32_t a = j * res + i, b = a + 1, d = a + res, c = d + 1;
            mesh.indices.insert(mesh.indices.end(), {a, d, c, a, c, b});
        }
    }
    return mesh;
}

} // namespace eng
