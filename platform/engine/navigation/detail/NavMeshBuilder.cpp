/*
 * Turns world triangles into the Detour tiles of a navigation mesh by running Recast's steps once
 * for each tile of a grid. `build` checks the input, lays the grid over the level's bounds, splits
 * the reference bits between tiles and polygons, and lists the triangles near each tile.
 * `buildTiles` lets the calling thread and up to three helpers take tile numbers from one atomic
 * counter, and `buildTile` carries each from height field to finished data. Errors travel as
 * strings: a failed tile fails the whole build, while a tile with nothing to walk on is left out.
 */
#include "platform/engine/navigation/detail/NavMeshBuilder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <thread>

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "platform/engine/navigation/detail/NavigationFlags.h"

namespace eng {

namespace {

// Polygon references share 22 bits between the tile and the polygon in it.
constexpr int kReferenceBits = 22;
constexpr int kMaxTileBits = 14;
// Threads that build tiles at once; each holds one tile's height field.
constexpr int kMaxBuilders = 4;

struct FreeRecast {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T> using RecastPtr = std::unique_ptr<T, FreeRecast>;

// World units become whole cells, rounded so that the mesh errs against the agent: height and
// radius up, climb down. With cells 0.25 wide and 0.2 high, a radius of 0.6 becomes 3 cells and a
// climb of 0.5 becomes 2. The bounds stay zero here, since `buildTile` sets them for each tile.
rcConfig makeConfig(const NavMeshBuildSettings& s)
{
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6.0f * s.cellSize;
    cfg.detailSampleMaxError = s.cellHeight;
    cfg.tileSize = NavMeshBuilder::kTileCells;
    // Each tile sees this far into its neighbours, so walls there erode it
    // and its outline meets theirs.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    return cfg;
}

// Runs before `makeConfig`, which divides by both cell sizes. Each test asks for the good range,
// so a NaN fails it. Radius and climb may be 0.
bool settingsAreSound(const NavMeshBuildSettings& s)
{
    return s.cellSize > 0.0f && s.cellHeight > 0.0f && s.agentHeight > 0.0f && s.agentRadius >= 0.0f &&
           s.agentMaxClimb >= 0.0f && s.agentMaxSlope > 0.0f && s.agentMaxSlope < 90.0f;
}

// The fewest bits that can number `count` things: 1 needs 0, 5 needs 3 and 8 needs 3.
int bitsFor(unsigned int count)
{
    int bits = 0;
    while ((1u << bits) < count) {
        ++bits;
    }
    return bits;
}

// The level's triangles and the grid of tiles over them.
struct Level {
    const float* verts;
    int vertexCount;
    const std::vector<int>& indices;
    float bmin[3];
    float bmax[3];
    int tilesX;
    int tilesZ;
    // For each tile, the triangles whose bounds reach into it (border included).
    std::vector<std::vector<int>> trianglesOfTile;
};

// Files each triangle by its bounds in x and z, widened by the border, so one near a seam is
// listed on both sides. With tiles 32 wide and a border of 1.5, a triangle from x = 33 to 34
// starts at 31.5 once widened, so tile 0 gets it as well as tile 1. Bounds may list a triangle in
// a tile it only passes by; rasterising clips it there.
void sortTrianglesIntoTiles(Level& level, const rcConfig& cfg)
{
    const float tileWidth = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    level.trianglesOfTile.assign(static_cast<std::size_t>(level.tilesX * level.tilesZ), {});
    const int triangles = static_cast<int>(level.indices.size() / 3);
    auto tileOf = [&](float at, float origin, int count) {
        return std::clamp(static_cast<int>(std::floor((at - origin) / tileWidth)), 0, count - 1);
    };
    for (int t = 0; t < triangles; ++t) {
        float lo[2] = {level.bmax[0], level.bmax[2]};
        float hi[2] = {level.bmin[0], level.bmin[2]};
        for (int k = 0; k < 3; ++k) {
            const float* v = &level.verts[level.indices[static_cast<std::size_t>(t * 3 + k)] * 3];
            lo[0] = std::min(lo[0], v[0]);
            lo[1] = std::min(lo[1], v[2]);
            hi[0] = std::max(hi[0], v[0]);
            hi[1] = std::max(hi[1], v[2]);
        }
        const int x0 = tileOf(lo[0] - border, level.bmin[0], level.tilesX);
        const int x1 = tileOf(hi[0] + border, level.bmin[0], level.tilesX);
        const int z0 = tileOf(lo[1] - border, level.bmin[2], level.tilesZ);
        const int z1 = tileOf(hi[1] + border, level.bmin[2], level.tilesZ);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                level.trianglesOfTile[static_cast<std::size_t>(z * level.tilesX + x)].push_back(t);
            }
        }
    }
}

// One tile's Detour data; empty when nothing in the tile can be walked.
std::vector<unsigned char> buildTile(const Level& level, rcConfig cfg, const NavMeshBuildSettings& settings,
                                     int tx, int tz, int maxPolygons, int& polygons, std::string& error)
{
    const std::vector<int>& triangles = level.trianglesOfTile[static_cast<std::size_t>(tz * level.tilesX + tx)];
    if (triangles.empty()) {
        return {};
    }
    const float tileWidth = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // Only x and z are narrowed to the tile. All tiles keep the level's y range, so their cell
    // heights count from the same base and agree at the seams.
    rcVcopy(cfg.bmin, level.bmin);
    rcVcopy(cfg.bmax, level.bmax);
    cfg.bmin[0] = level.bmin[0] + static_cast<float>(tx) * tileWidth - border;
    cfg.bmin[2] = level.bmin[2] + static_cast<float>(tz) * tileWidth - border;
    cfg.bmax[0] = level.bmin[0] + static_cast<float>(tx + 1) * tileWidth + border;
    cfg.bmax[2] = level.bmin[2] + static_cast<float>(tz + 1) * tileWidth + border;

    std::vector<int> indices;
    indices.reserve(triangles.size() * 3);
    for (int t : triangles) {
        indices.insert(indices.end(), level.indices.begin() + t * 3, level.indices.begin() + t * 3 + 3);
    }
    const int triangleCount = static_cast<int>(triangles.size());

    rcContext ctx(false);
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "no room for the height field";
        return {};
    }
    // Area 0 is Recast's unwalkable area. Marking raises only the triangles gentle enough to walk;
    // the steep ones are still rasterised, so they stand as obstacles.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, level.verts, level.vertexCount, indices.data(),
                            triangleCount, areas.data());
    if (!rcRasterizeTriangles(&ctx, level.verts, level.vertexCount, indices.data(), areas.data(), triangleCount,
                              *solid, cfg.walkableClimb)) {
        error = "the triangles could not be rasterised";
        return {};
    }
    indices = {};
    areas = {};
    // The first filter can make a span walkable again when it is a low step above walkable ground,
    // so it runs before the two that take away ledges and places with too little headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        error = "the compact height field could not be built";
        return {};
    }
    solid.reset();
    // Erosion comes first so that regions keep the agent's radius from walls and edges, and the
    // distance field must exist before regions are grown from it. `borderSize` keeps the border
    // cells out of the tile's regions.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "the walkable regions could not be built";
        return {};
    }
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        error = "the region outlines could not be built";
        return {};
    }
    RecastPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) {
        error = "the polygons could not be built";
        return {};
    }
    contours.reset();
    RecastPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        error = "the surface detail could not be built";
        return {};
    }
    chf.reset();
    // Checked before `dtCreateNavMeshData`, which fails on a mesh without polygons and would turn
    // a tile of bare walls into an error.
    if (pmesh->npolys == 0) {
        return {}; // triangles, but none of them walkable
    }
    if (pmesh->npolys > maxPolygons) {
        error = "a tile has more polygons than a tile can hold";
        return {};
    }
    // Queries skip polygons whose flags are 0, so every walkable polygon gets one.
    for (int i = 0; i < pmesh->npolys; ++i) {
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kNavWalkable : 0;
    }

    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    params.tileX = tx;
    params.tileY = tz;
    params.tileLayer = 0;
    // Recast has taken the border off these bounds, so they are the tile's own, unlike those in
    // `cfg`.
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "a tile's mesh data could not be made";
        return {};
    }
    std::vector<unsigned char> tile(data, data + size);
    dtFree(data);
    polygons = pmesh->npolys;
    return tile;
}

struct TileOutcome {
    std::vector<unsigned char> data;
    int polygons = 0;
    std::string error;
};

// Every tile of the grid, in row order. Tiles share nothing while they are
// built, so a few threads build them at once (a level's first load waits on
// the build); each tile's outcome has its own place, so the mesh is the same
// however the tiles were shared out.
std::vector<TileOutcome> buildTiles(Level& level, const rcConfig& cfg, const NavMeshBuildSettings& settings,
                                    int maxPolygons)
{
    const int count = level.tilesX * level.tilesZ;
    std::vector<TileOutcome> outcomes(static_cast<std::size_t>(count));
    std::atomic<int> next{0};
    // `next++` gives each index to one thread only, so outcomes and triangle lists need no lock.
    // In a grid 5 wide, index 7 is column 2 of row 1.
    const auto work = [&] {
        for (int i = next++; i < count; i = next++) {
            TileOutcome& out = outcomes[static_cast<std::size_t>(i)];
            // An exception leaving a helper thread would end the program, so running out of memory
            // becomes the tile's error.
            try {
                out.data = buildTile(level, cfg, settings, i % level.tilesX, i / level.tilesX, maxPolygons,
                                     out.polygons, out.error);
            } catch (const std::bad_alloc&) {
                out.error = "no room for a tile";
            }
            // A tile's triangle list is not needed once the tile is built.
            level.trianglesOfTile[static_cast<std::size_t>(i)] = {};
        }
    };
    // `hardware_concurrency` may report 0, which the clamp lifts to 1. The grid has at least one
    // tile, so the upper bound is never below the lower. Eight cores and two tiles give two
    // builders.
    const int builders = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1,
                                    std::min(kMaxBuilders, count));
    std::vector<std::thread> helpers;
    for (int i = 1; i < builders; ++i) {
        helpers.emplace_back(work);
    }
    work();
    // The helpers use this function's locals by reference, so they must end before it returns.
    for (std::thread& t : helpers) {
        t.join();
    }
    return outcomes;
}

} // namespace

// Gives a mesh or an error, not both. Too little input is no error: it returns an empty mesh,
// before the settings are even looked at.
NavMeshBuilder::Result NavMeshBuilder::build(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                                             const NavMeshBuildSettings& settings)
{
    Result result;
    if (vertices.empty() || indices.size() < 3) {
        return result;
    }
    if (!settingsAreSound(settings)) {
        result.error = "the mesh settings are out of range";
        return result;
    }
    const int vertexCount = static_cast<int>(vertices.size());
    // Drops a trailing partial triangle: 8 indices give 6. `sortTrianglesIntoTiles` rounds the
    // same way, so the unchecked ones are not read.
    const std::size_t usedIndices = indices.size() / 3 * 3;
    for (std::size_t i = 0; i < usedIndices; ++i) {
        if (indices[i] < 0 || indices[i] >= vertexCount) {
            result.error = "a walkable triangle refers to a vertex that does not exist";
            return result;
        }
    }
    static_assert(sizeof(Vec3) == 3 * sizeof(float));
    Level level{&vertices[0].x, vertexCount, indices, {}, {}, 0, 0, {}};
    rcCalcBounds(level.verts, vertexCount, level.bmin, level.bmax);
    // A surface is stored as the top of the cell it lies in, up to a cell
    // above it. Starting the grid just under a whole cell below the lowest
    // point puts the commonest ground, a flat floor at that height, right at
    // a cell's top, so agents stand on it rather than hover.
    level.bmin[1] -= settings.cellHeight * 0.99f;
    const rcConfig cfg = makeConfig(settings);
    // Counted in floating point first: a level spread far enough would make
    // more cells than an int holds, and the counts below would overflow.
    const double tileWidth = static_cast<double>(cfg.cs) * cfg.tileSize;
    for (int axis : {0, 2}) {
        const double tiles = (static_cast<double>(level.bmax[axis]) - level.bmin[axis]) / tileWidth;
        // Written as a negated `<=` so that a NaN extent is refused as well.
        if (!(tiles <= static_cast<double>(1 << kMaxTileBits))) {
            result.error = "the walkable area is too large for the mesh's grid of tiles";
            return result;
        }
    }
    int cellsX = 0, cellsZ = 0;
    rcCalcGridSize(level.bmin, level.bmax, cfg.cs, &cellsX, &cellsZ);
    // Rounds up to whole tiles, so 300 cells take 3. A level narrower than half a cell counts 0
    // cells and still gets one tile.
    level.tilesX = std::max(1, (cellsX + cfg.tileSize - 1) / cfg.tileSize);
    level.tilesZ = std::max(1, (cellsZ + cfg.tileSize - 1) / cfg.tileSize);
    // Each axis can pass alone while the product is too large: 200 by 100 tiles is 20000, which
    // needs 15 bits.
    const int tileBits = bitsFor(static_cast<unsigned int>(level.tilesX * level.tilesZ));
    if (tileBits > kMaxTileBits) {
        result.error = "the walkable area is too large for the mesh's grid of tiles";
        return result;
    }
    sortTrianglesIntoTiles(level, cfg);

    NavMeshData& mesh = result.mesh;
    rcVcopy(mesh.origin.data(), level.bmin);
    mesh.tileWidth = static_cast<float>(cfg.tileSize) * cfg.cs;
    // Both limits are powers of two that share the 22 bits: 20 tiles take 5 bits, giving room for
    // 32 tiles of 131072 polygons each.
    mesh.maxTiles = 1 << tileBits;
    mesh.maxPolygonsPerTile = 1 << (kReferenceBits - tileBits);
    std::vector<TileOutcome> outcomes = buildTiles(level, cfg, settings, mesh.maxPolygonsPerTile);
    // The first error in row order discards the tiles gathered so far. Tiles carry their own grid
    // place, so leaving empty ones out shifts nothing.
    for (TileOutcome& outcome : outcomes) {
        if (!outcome.error.empty()) {
            result.error = std::move(outcome.error);
            result.mesh = {};
            return result;
        }
        if (!outcome.data.empty()) {
            mesh.tiles.push_back(std::move(outcome.data));
            mesh.polygons += outcome.polygons;
        }
    }
    if (mesh.tiles.empty()) {
        result.mesh = {};
    }
    return result;
}

} // namespace eng
