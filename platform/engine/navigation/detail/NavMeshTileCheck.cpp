/*
 * Decides whether the raw bytes of one navigation mesh tile may go to Detour, answering with an
 * empty string or the first problem found. The header is copied out and judged first, because the
 * offsets of the arrays are computed from its counts. The size those counts add up to must then
 * equal the tile's size before an array is read. Vertices, polygons with their detail, and the
 * search tree follow in that order. Each step relies on the ones before it having passed, so a new
 * check belongs after those that make its reads valid.
 */
#include "platform/engine/navigation/detail/NavMeshTileCheck.h"

#include <cmath>
#include <cstring>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <fmt/format.h>

namespace eng {

namespace {

// Far more than any tile of ours holds; keeps the size sums below from overflowing.
constexpr int kMaxCount = 1 << 20;
// Bounding-volume boxes are stored as 16-bit numbers.
constexpr float kMaxQuantised = 65535.0f;

// Where each of a tile's arrays starts, as Detour reads them.
struct Layout {
    // Byte offsets from the start of the tile; end is the size the whole tile must have.
    std::size_t verts, polys, links, detailMeshes, detailVerts, detailTris, bvTree, offMesh, end;
};

// Rounds up to a multiple of four, as Detour pads each array: 10 bytes take up 12. The size passes
// through an int, which the cap on the counts leaves ample room for.
std::size_t aligned(std::size_t bytes) { return static_cast<std::size_t>(dtAlign4(static_cast<int>(bytes))); }

// Adds up the padded arrays in the order Detour stores them, each offset being the previous one
// plus that array's size. The header must have passed headerProblem first, since a negative count
// would become a huge size_t here.
Layout layoutOf(const dtMeshHeader& h)
{
    Layout l{};
    l.verts = aligned(sizeof(dtMeshHeader));
    l.polys = l.verts + aligned(sizeof(float) * 3 * static_cast<std::size_t>(h.vertCount));
    l.links = l.polys + aligned(sizeof(dtPoly) * static_cast<std::size_t>(h.polyCount));
    l.detailMeshes = l.links + aligned(sizeof(dtLink) * static_cast<std::size_t>(h.maxLinkCount));
    l.detailVerts = l.detailMeshes + aligned(sizeof(dtPolyDetail) * static_cast<std::size_t>(h.detailMeshCount));
    l.detailTris = l.detailVerts + aligned(sizeof(float) * 3 * static_cast<std::size_t>(h.detailVertCount));
    // A detail triangle is four bytes: three corner numbers and one byte of edge flags.
    l.bvTree = l.detailTris + aligned(4 * static_cast<std::size_t>(h.detailTriCount));
    l.offMesh = l.bvTree + aligned(sizeof(dtBVNode) * static_cast<std::size_t>(h.bvNodeCount));
    l.end = l.offMesh + aligned(sizeof(dtOffMeshConnection) * static_cast<std::size_t>(h.offMeshConCount));
    return l;
}

// Copies the value out instead of casting the pointer, because the bytes need not be aligned for
// T. It checks no bounds, so the caller must know that the index lies within the data.
template <class T> T at(const unsigned char* data, std::size_t offset, std::size_t index)
{
    T value;
    std::memcpy(&value, data + offset + index * sizeof(T), sizeof(T));
    return value;
}

// The count is in floats, not vertices, so callers pass three per vertex. One NaN or infinity
// fails the whole array; an empty array passes.
bool allFinite(const unsigned char* data, std::size_t offset, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (!std::isfinite(at<float>(data, offset, i))) {
            return false;
        }
    }
    return true;
}

std::string headerProblem(const dtMeshHeader& h, int maxPolygons)
{
    if (h.magic != DT_NAVMESH_MAGIC) {
        return "its tile data is not Detour's";
    }
    if (h.version != DT_NAVMESH_VERSION) {
        return fmt::format("its tile data is of Detour version {}, not {}", h.version, DT_NAVMESH_VERSION);
    }
    const int counts[] = {h.vertCount, h.polyCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                          h.detailTriCount, h.bvNodeCount, h.offMeshConCount};
    // Has to come before layoutOf multiplies these counts by the element sizes.
    for (int c : counts) {
        if (c < 0 || c > kMaxCount) {
            return "a tile holds a count out of range";
        }
    }
    if (h.polyCount > maxPolygons) {
        return "a tile holds more polygons than the mesh's grid allows";
    }
    // Detour chains every link slot at load, starting from the last.
    if (h.maxLinkCount < 1) {
        return "a tile has no room for links";
    }
    // The mesh is built without off-mesh links, and every polygon has its detail.
    if (h.offMeshConCount != 0 || h.offMeshBase != h.polyCount || h.detailMeshCount != h.polyCount) {
        return "a tile's polygon counts do not agree";
    }
    for (int k = 0; k < 3; ++k) {
        // Finiteness is tested separately because a comparison with NaN is false, so bmin > bmax
        // alone would let a NaN through.
        if (!std::isfinite(h.bmin[k]) || !std::isfinite(h.bmax[k]) || h.bmin[k] > h.bmax[k]) {
            return "a tile's bounds are not a box";
        }
    }
    if (!std::isfinite(h.bvQuantFactor) || h.bvQuantFactor <= 0.0f || !std::isfinite(h.walkableHeight) ||
        !std::isfinite(h.walkableRadius) || !std::isfinite(h.walkableClimb)) {
        return "a tile holds a number out of range";
    }
    // A box corner in the search tree is its distance from bmin times bvQuantFactor. With a factor
    // of 5, a tile 100 metres wide reaches 500, while one of 14000 metres would reach 70000 and no
    // longer fit 16 bits.
    for (int k = 0; k < 3; ++k) {
        if ((h.bmax[k] - h.bmin[k]) * h.bvQuantFactor > kMaxQuantised) {
            return "a tile's bounds are too large for its search tree";
        }
    }
    return {};
}

// Reads the arrays through the layout, so it may run only once the layout's end has matched the
// tile's size.
std::string polygonProblem(const dtMeshHeader& h, const unsigned char* data, const Layout& l)
{
    for (int i = 0; i < h.polyCount; ++i) {
        const auto poly = at<dtPoly>(data, l.polys, static_cast<std::size_t>(i));
        if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON) {
            return fmt::format("polygon {} of a tile is malformed", i);
        }
        for (int j = 0; j < poly.vertCount; ++j) {
            // An edge holds 0 when nothing lies beyond it, a neighbour's index plus one within the
            // tile, or DT_EXT_LINK when it lies on the tile's border. Hence a value equal to
            // polyCount is valid: with 10 polygons, 10 names polygon 9 and 11 is refused.
            const unsigned short nei = poly.neis[j];
            if (poly.verts[j] >= h.vertCount || (nei != 0 && !(nei & DT_EXT_LINK) && nei > h.polyCount)) {
                return fmt::format("polygon {} of a tile refers past the tile", i);
            }
        }
        // Detail i belongs to polygon i; headerProblem has made sure there are as many of one as
        // of the other.
        const auto detail = at<dtPolyDetail>(data, l.detailMeshes, static_cast<std::size_t>(i));
        if (static_cast<long>(detail.vertBase) + detail.vertCount > h.detailVertCount ||
            static_cast<long>(detail.triBase) + detail.triCount > h.detailTriCount) {
            return fmt::format("the detail of polygon {} of a tile runs past the tile", i);
        }
        for (int t = 0; t < detail.triCount; ++t) {
            for (int k = 0; k < 3; ++k) {
                const unsigned char corner = data[l.detailTris + (detail.triBase + static_cast<std::size_t>(t)) * 4 + k];
                // Low corner numbers name the polygon's own vertices and the ones after them its
                // detail vertices: 4 vertices and 2 detail vertices allow corners 0 to 5.
                if (corner >= poly.vertCount + detail.vertCount) {
                    return fmt::format("the detail of polygon {} of a tile names a corner it lacks", i);
                }
            }
        }
    }
    return {};
}

// A negative i is minus the number of nodes a query skips when it misses the box. In a tree of 7
// nodes, node 4 may hold -3, which lands just past the end, but not -4. A tile without nodes
// passes.
std::string searchTreeProblem(const dtMeshHeader& h, const unsigned char* data, const Layout& l)
{
    for (int i = 0; i < h.bvNodeCount; ++i) {
        const auto node = at<dtBVNode>(data, l.bvTree, static_cast<std::size_t>(i));
        // A leaf names its polygon; any other node how far on its subtree ends.
        const bool fits = node.i >= 0 ? node.i < h.polyCount : -static_cast<long>(node.i) <= h.bvNodeCount - i;
        if (!fits) {
            return fmt::format("node {} of a tile's search tree refers past the tile", i);
        }
    }
    return {};
}

} // namespace

std::string NavMeshTileCheck::problemWith(const unsigned char* data, std::size_t size, int maxPolygons)
{
    if (size < sizeof(dtMeshHeader)) {
        return "a tile is shorter than its header";
    }
    // Must follow the size test, as at() would otherwise read past a short tile.
    const auto header = at<dtMeshHeader>(data, 0, 0);
    if (std::string problem = headerProblem(header, maxPolygons); !problem.empty()) {
        return problem;
    }
    const Layout layout = layoutOf(header);
    // The sizes must be equal, so trailing bytes are refused as well as missing ones. From here
    // on, an index below its header count lies inside the data.
    if (layout.end != size) {
        return fmt::format("a tile is {} bytes, but its counts make {}", size, layout.end);
    }
    if (!allFinite(data, layout.verts, 3 * static_cast<std::size_t>(header.vertCount)) ||
        !allFinite(data, layout.detailVerts, 3 * static_cast<std::size_t>(header.detailVertCount))) {
        return "a tile holds a vertex out of range";
    }
    if (std::string problem = polygonProblem(header, data, layout); !problem.empty()) {
        return problem;
    }
    return searchTreeProblem(header, data, layout);
}

} // namespace eng
