/*
 * Computes an outdoor ground from a few fields: value noise gives the height and the colour at a
 * point, and mesh samples both over a square grid. The height and colour functions depend only on
 * the fields and the position, so code that asks heightAt for a point gets the same surface the
 * grid was sampled from. problem checks the fields and should come back empty before mesh is
 * called. meshKey turns the fields that shape the mesh into text, so two grounds with equal keys
 * can share geometry.
 */
#include "platform/engine/render/GroundSurface.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "platform/engine/scene/FieldCodec.h"
#include "platform/engine/scene/Registration.h"

namespace eng {

namespace {

const Registration<GroundSurface> registration("GroundSurface", [](TypeBuilder<GroundSurface>& t) {
    t.field("size", &GroundSurface::size)
        .field("cells", &GroundSurface::cells)
        .field("middleSpacing", &GroundSurface::middleSpacing)
        .field("relief", &GroundSurface::relief)
        .field("hills", &GroundSurface::hills)
        .field("flatRadius", &GroundSurface::flatRadius)
        .field("seed", &GroundSurface::seed)
        .field("grass", &GroundSurface::grass)
        .field("dryGrass", &GroundSurface::dryGrass)
        .field("earth", &GroundSurface::earth)
        .field("pathPoints", &GroundSurface::pathPoints)
        .field("pathWidth", &GroundSurface::pathWidth);
});

// At this limit the grid has 401 x 401 = 160801 vertices and 320000 triangles.
constexpr int kMaxCells = 400;

// Mixes in unsigned arithmetic, where overflow wraps by definition, so negative coordinates work
// like positive ones.
std::uint32_t hash(std::int32_t x, std::int32_t z, std::int32_t seed)
{
    auto h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(z) * 0xd8163841u ^
             static_cast<std::uint32_t>(seed) * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

// Uses the low 16 bits of the hash, giving a value from 0 to 1 with both ends possible.
float lattice(std::int32_t x, std::int32_t z, std::int32_t seed)
{
    return static_cast<float>(hash(x, z, seed) & 0xffffu) / 65535.0f;
}

// Goes from 0 to 1 with zero slope at both ends, so noise shows no creases along the lattice
// lines. Callers keep t within 0 to 1.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Maps -1..1 across the grid to -1..1 with cells packed towards the middle:
// `middle` is the spacing there as a share of the average.
float stretch(float u, float middle) { return middle * u + (1.0f - middle) * u * u * u; }

Vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

} // namespace

float GroundSurface::noise(float x, float z, int octave) const
{
    // Rounds down rather than towards zero, so x = -0.3 falls in cell -1 with fraction 0.7 and the
    // noise runs smoothly across the origin.
    const float fx = std::floor(x), fz = std::floor(z);
    const auto ix = static_cast<std::int32_t>(fx), iz = static_cast<std::int32_t>(fz);
    const float tx = smooth(x - fx), tz = smooth(z - fz);
    // Octaves 0 to 7 are in use, and seeds lie 31 apart, so neighbouring seeds do not share a
    // lattice: seed 1 uses 31 to 38, seed 2 starts at 62.
    const std::int32_t s = seed * 31 + octave;
    const float a = lattice(ix, iz, s), b = lattice(ix + 1, iz, s);
    const float c = lattice(ix, iz + 1, s), d = lattice(ix + 1, iz + 1, s);
    // Blends along x on both edges of the cell, then between the two results along z.
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}

float GroundSurface::heightAt(float x, float z) const
{
    // Bumps a few metres across near the player; long swells farther out.
    const float bumps = 0.65f * noise(x / 9.0f, z / 9.0f, 0) + 0.35f * noise(x / 3.5f, z / 3.5f, 1);
    const float swell = noise(x / 60.0f, z / 60.0f, 2) * 0.7f + noise(x / 23.0f, z / 23.0f, 3) * 0.3f;
    const float r = std::sqrt(x * x + z * z);
    // The hills' share is 0 up to flatRadius and 1 from half the size outwards. With size 400 and
    // flatRadius 130, a point 165 m out gets 35 / 70 = 0.5, which smooth leaves at 0.5. The lower
    // limit of 1 avoids dividing by zero when flatRadius reaches the rim.
    const float rise = smooth(std::clamp((r - flatRadius) / std::max(size * 0.5f - flatRadius, 1.0f), 0.0f, 1.0f));
    return relief * bumps + hills * rise * (0.35f + 0.65f * swell);
}

// Takes the nearest point on each stretch between neighbouring path points. With fewer than two
// points the loop does not run and the huge starting value remains, which colourAt treats as off
// the path.
float GroundSurface::pathDistance(float x, float z) const
{
    float best = 1e30f;
    const Vec2 p(x, z);
    for (std::size_t i = 1; i < pathPoints.size(); ++i) {
        const Vec2 a(pathPoints[i - 1].x, pathPoints[i - 1].z), b(pathPoints[i].x, pathPoints[i].z);
        const Vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        // Clamping keeps the nearest point within the stretch's ends. Two equal points have no
        // direction to project on, so the first one is used.
        const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, glm::length(p - (a + ab * t)));
    }
    return best;
}

// slope is the squared sine of the tilt, as mesh passes it: 0 when level, 1 when vertical. Earth
// starts to show at 0.25, a tilt of 30 degrees, and covers fully from about 0.58.
Vec3 GroundSurface::colourAt(float x, float z, float slope) const
{
    // Fields: broad patches of dry grass among the green, with a finer mottle.
    const float field = smooth(std::clamp((noise(x / 40.0f, z / 40.0f, 4) - 0.55f) * 4.0f, 0.0f, 1.0f));
    const float mottle = 0.85f + 0.3f * noise(x / 2.5f, z / 2.5f, 5);
    Vec3 c = glm::mix(rgb(grass), rgb(dryGrass), field) * mottle;
    // Bare earth where the ground is steep, and on the path, its edge worn ragged.
    c = glm::mix(c, rgb(earth), smooth(std::clamp((slope - 0.25f) * 3.0f, 0.0f, 1.0f)));
    const float ragged = (noise(x / 1.7f, z / 1.7f, 6) - 0.5f) * 0.8f;
    // The edge fades over 0.8 m around half the path's width, and ragged shifts it by up to 0.4 m
    // either way. For a 3 m path with no shift, earth is full within 1.1 m of the middle and gone
    // at 1.9 m.
    const float onPath = 1.0f - smooth(std::clamp((pathDistance(x, z) - pathWidth * 0.5f + ragged) / 0.8f + 0.5f, 0.0f, 1.0f));
    return glm::mix(c, rgb(earth) * (0.9f + 0.2f * noise(x, z, 7)), onPath);
}

std::string GroundSurface::problem() const
{
    // Written as a negated comparison so that NaN, which fails every ordered comparison, is
    // refused too.
    if (!(size > 0.0f) || !std::isfinite(size)) {
        return fmt::format("a ground needs a positive size, found {}", size);
    }
    if (cells < 2 || cells > kMaxCells) {
        return fmt::format("a ground needs 2 to {} cells a side, found {}", kMaxCells, cells);
    }
    // Within this range stretch rises steadily from rim to rim, so the grid lines keep their
    // order.
    if (!(middleSpacing > 0.0f && middleSpacing <= 1.0f)) {
        return fmt::format("a ground's middleSpacing is a share from 0 to 1, found {}", middleSpacing);
    }
    if (!std::isfinite(relief) || !std::isfinite(hills) || !std::isfinite(flatRadius) || !std::isfinite(pathWidth)) {
        return "a ground's relief, hills, flatRadius and pathWidth must be finite numbers";
    }
    return {};
}

// A new field that affects mesh must be added here as well, or a cached copy would outlive the
// change. Alpha and the path points' y are left out because the mesh does not use them.
std::string GroundSurface::meshKey() const
{
    std::string key = fmt::format("ground:{}:{}:{}:{}:{}:{}:{}:{}:{}:{}:{}:{}:{}:{}:{}", size, cells, relief, hills,
                                  flatRadius, seed, grass.r, grass.g, grass.b, dryGrass.r, dryGrass.g, dryGrass.b,
                                  earth.r, earth.g, earth.b);
    key += fmt::format(":{}:{}", pathWidth, middleSpacing);
    for (const Vec3& p : pathPoints) {
        key += fmt::format(":{},{}", p.x, p.z);
    }
    return key;
}

MeshData GroundSurface::mesh() const
{
    MeshData data;
    // A row of cells has one more vertex than it has cells.
    const int n = cells + 1;
    const float half = size * 0.5f;
    std::vector<float> coord(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // With size 400, 100 cells and middleSpacing 0.4, the average spacing is 4 m, but
        // neighbouring lines lie about 1.6 m apart in the middle and 8.7 m at the rim.
        coord[static_cast<std::size_t>(i)] = half * stretch(2.0f * static_cast<float>(i) / static_cast<float>(cells) - 1.0f, middleSpacing);
    }
    data.vertices.reserve(static_cast<std::size_t>(n * n) * 6);
    data.colors.reserve(static_cast<std::size_t>(n * n) * 3);
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const float x = coord[static_cast<std::size_t>(i)], z = coord[static_cast<std::size_t>(j)];
            // The normal from the height's slope half a metre either side.
            constexpr float e = 0.5f;
            // Sampling the height function rather than neighbouring vertices keeps the shading
            // independent of how coarse the grid is there. It also works on the rim, since
            // heightAt accepts points outside the square.
            const float dx = (heightAt(x + e, z) - heightAt(x - e, z)) / (2 * e);
            const float dz = (heightAt(x, z + e) - heightAt(x, z - e)) / (2 * e);
            const Vec3 normal = glm::normalize(Vec3(-dx, 1.0f, -dz));
            const float y = heightAt(x, z);
            data.vertices.insert(data.vertices.end(), {x, y, z, normal.x, normal.y, normal.z});
            const Vec3 c = colourAt(x, z, 1.0f - normal.y * normal.y);
            data.colors.insert(data.colors.end(), {c.r, c.g, c.b});
        }
    }
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            // Vertices are stored row by row along x, so b is a's neighbour in the next row along
            // z. With 2 cells a side, the cell at i = 1, j = 1 gives 4, 7, 8 and 4, 8, 5, both
            // wound to face up.
            const auto a = static_cast<std::uint32_t>(j * n + i);
            const auto b = a + static_cast<std::uint32_t>(n);
            data.indices.insert(data.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    }
    return data;
}

} // namespace eng
