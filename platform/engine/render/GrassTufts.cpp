/*
 * Scatters grass and small stones on the ground around the camera, at most one piece to a grid
 * cell. Position, size, turn and kind come from a hash of the cell's coordinates, so a cell looks
 * the same whenever it is built on the same ground. The mesh depends on the camera only through
 * its cell, so a caller can compare cellKey values and build again when they differ. The y of a
 * Vec2 stands for world z here.
 */
#include "platform/engine/render/GrassTufts.h"

#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>

#include "platform/engine/render/GroundSurface.h"

namespace eng {

namespace {

constexpr int kBlades = 3;
constexpr float kStoneShare = 0.08f; // one cell in twelve or so has a stone instead

void vertex(MeshData& mesh, const Vec3& p, const Vec3& n, const Vec3& c)
{
    mesh.vertices.insert(mesh.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    mesh.colors.insert(mesh.colors.end(), {c.r, c.g, c.b});
}

void triangle(MeshData& mesh)
{
    // Joins the three vertices added last, so it must directly follow three vertex calls: with 9
    // in the mesh it adds 6, 7 and 8.
    const auto a = mesh.vertexCount() - 3;
    mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + 2});
}

// Three thin blades leaning out from one root, lit as if they faced the sky.
void tuft(MeshData& mesh, const Vec3& root, float height, float turn, const Vec3& colour)
{
    const Vec3 up(0, 1, 0);
    for (int b = 0; b < kBlades; ++b) {
        // 2.0944 is a third of a turn in radians, which fits kBlades = 3; another count needs
        // another step.
        const float a = turn + 2.0944f * static_cast<float>(b);
        const Vec3 side(std::cos(a), 0, std::sin(a));
        const Vec3 lean = Vec3(-side.z, 0, side.x) * (0.35f * height);
        vertex(mesh, root - side * 0.07f, up, colour * 0.7f);
        vertex(mesh, root + lean + up * height, up, colour * 1.1f);
        vertex(mesh, root + side * 0.07f, up, colour * 0.7f);
        triangle(mesh);
    }
}

// A squat three-sided stone.
void stone(MeshData& mesh, const Vec3& root, float size, float turn)
{
    const Vec3 grey(0.55f, 0.53f, 0.5f);
    const Vec3 top = root + Vec3(0, size * 0.6f, 0);
    for (int s = 0; s < 3; ++s) {
        const float a0 = turn + 2.0944f * static_cast<float>(s), a1 = a0 + 2.0944f;
        // The base sits a little below the root: at size 0.2 it lies 0.01 under it, with the top
        // 0.12 above.
        const Vec3 p0 = root + Vec3(std::cos(a0), -0.05f, std::sin(a0)) * size;
        const Vec3 p1 = root + Vec3(std::cos(a1), -0.05f, std::sin(a1)) * size;
        // This order of the cross product points the normal outwards. Faces do not share vertices,
        // so each is lit flat.
        const Vec3 n = glm::normalize(glm::cross(p1 - top, p0 - top));
        vertex(mesh, p0, n, grey);
        vertex(mesh, top, n, grey);
        vertex(mesh, p1, n, grey);
        triangle(mesh);
    }
}

float unit(std::uint32_t h, int shift) { return static_cast<float>((h >> shift) & 0xffu) / 255.0f; }

std::uint32_t hash(std::int64_t x, std::int64_t z)
{
    // Multiplied in 64 bits and then cut to 32, so negative cells work too; the shifts below bring
    // high bits down, since unit reads all four bytes.
    auto h = static_cast<std::uint32_t>(x * 0x27d4eb2d) ^ static_cast<std::uint32_t>(z * 0x165667b1);
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return h;
}

} // namespace

long long GrassTufts::cellKey(Vec2 point)
{
    // floor keeps cells -1 and 0 apart, where a plain cast would put -0.5 and 0.5 in the same one.
    const auto x = static_cast<long long>(std::floor(point.x / kCell));
    const auto z = static_cast<long long>(std::floor(point.y / kCell));
    // Cell (2, -1) gives 2000005. Keys stay distinct as long as z spans fewer than 1000003 cells.
    return x * 1000003LL + z;
}

MeshData GrassTufts::build(const GroundSurface& ground, Vec2 camera)
{
    MeshData mesh;
    // Rounded up so that the square of cells covers the whole circle.
    const int reach = static_cast<int>(std::ceil(kRadius / kCell));
    const auto cx = static_cast<std::int64_t>(std::floor(camera.x / kCell));
    const auto cz = static_cast<std::int64_t>(std::floor(camera.y / kCell));
    const Vec2 middle((static_cast<float>(cx) + 0.5f) * kCell, (static_cast<float>(cz) + 0.5f) * kCell);
    for (std::int64_t j = cz - reach; j <= cz + reach; ++j) {
        for (std::int64_t i = cx - reach; i <= cx + reach; ++i) {
            const std::uint32_t h = hash(i, j);
            const float x = (static_cast<float>(i) + unit(h, 0)) * kCell;
            const float z = (static_cast<float>(j) + unit(h, 8)) * kCell;
            // Measured from the middle of the camera's cell, so the set only changes with the cell.
            const Vec2 d = Vec2(x, z) - middle;
            // With a path 2 wide, points whose pathDistance is under 1.3 stay bare.
            if (glm::dot(d, d) > kRadius * kRadius || ground.pathDistance(x, z) < ground.pathWidth * 0.5f + 0.3f) {
                continue;
            }
            const float size = unit(h, 16);
            const float turn = unit(h, 24) * 6.2832f;
            const Vec3 root(x, ground.heightAt(x, z), z);
            // The size also picks the kind: bytes 0 to 20 of 255 fall under 0.08 and give stones
            // of 0.12 to 0.28, the rest give tufts 0.24 to 0.52 high.
            if (size < kStoneShare) {
                stone(mesh, root, 0.12f + size * 2.0f, turn);
            } else {
                tuft(mesh, root, 0.22f + 0.3f * size, turn, ground.colourAt(x, z, 0.0f));
            }
        }
    }
    return mesh;
}

} // namespace eng
