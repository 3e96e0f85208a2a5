/*
 * Turns a triangle soup into the data of a single Detour navigation tile. The triangles are
 * sampled into a height field, filtered by headroom, climb and slope, shrunk by the agent's
 * radius, split into regions, traced into outlines and cut into polygons with a finer height mesh.
 * Each Recast stage reads the result of the one before, so the order is fixed, and a stage that
 * fails ends the build with a message in the result.
 */
#include "platform/engine/navigation/NavMeshBuilder.h"

#include <cmath>
#include <cstring>
#include <memory>

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "platform/engine/navigation/NavigationFlags.h"

namespace eng {

namespace {

// Recast's objects must go back through its own free functions; one overload per type lets a
// single deleter serve them all, on early returns too.
struct FreeRecast {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T> using RecastPtr = std::unique_ptr<T, FreeRecast>;

rcConfig makeConfig(const NavMeshBuildSettings& s, const float* bmin, const float* bmax)
{
    rcConfig cfg;
    // Clears the fields not set below, such as the border and tile size, which stay 0 for a mesh
    // built as one piece.
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Recast counts in whole cells. Headroom and radius round up and climb rounds down, so
    // rounding never admits more than the settings allow: a radius of 0.5 over cells of 0.3 is
    // 1.67, hence 2 cells or 0.6 metres, and a climb of 0.45 over steps of 0.1 is 4.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // Region areas are in cells, so their real size follows cellSize: 64 cells of 0.3 by 0.3
    // metres are 5.76 square metres, and halving the cell size quarters that.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6.0f * s.cellSize;
    cfg.detailSampleMaxError = s.cellHeight;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    // Needs the bounds and cell size set above; the grid's `height` is its cell count along z, not
    // upwards.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// The cell sizes are divisors in `makeConfig`, so 0 must be refused. A NaN fails these comparisons
// and is refused as well.
bool settingsAreSound(const NavMeshBuildSettings& s)
{
    return s.cellSize > 0.0f && s.cellHeight > 0.0f && s.agentHeight > 0.0f && s.agentRadius >= 0.0f &&
           s.agentMaxClimb >= 0.0f && s.agentMaxSlope > 0.0f && s.agentMaxSlope < 90.0f;
}

} // namespace

// Three outcomes: a filled tile, an error, or neither when there is nothing to walk on. Callers
// must tell the last two apart by `error`.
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
    const int triangleCount = static_cast<int>(indices.size() / 3);
    // Recast indexes the vertices without checking, so each index is tested first. One or two left
    // over after the last whole triangle are ignored: 8 indices make 2 triangles and 6 are tested.
    for (std::size_t i = 0; i < static_cast<std::size_t>(triangleCount) * 3; ++i) {
        if (indices[i] < 0 || indices[i] >= vertexCount) {
            result.error = "a walkable triangle refers to a vertex that does not exist";
            return result;
        }
    }
    // Reads the vertices as one flat run of floats, which holds only while Vec3 is three floats
    // without padding, as asserted below.
    const float* verts = &vertices[0].x;
    static_assert(sizeof(Vec3) == 3 * sizeof(float));

    // False turns off Recast's logging and timers.
    rcContext ctx(false);
    float bmin[3], bmax[3];
    rcCalcBounds(verts, vertexCount, bmin, bmax);
    // A surface is stored as the top of the cell it lies in, up to a cell
    // above it. Starting the grid just under a whole cell below the lowest
    // point puts the commonest ground, a flat floor at that height, right at
    // a cell's top, so agents stand on it rather than hover.
    bmin[1] -= settings.cellHeight * 0.99f;
    rcConfig cfg = makeConfig(settings, bmin, bmax);

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        result.error = "no room for the height field";
        return result;
    }
    // Areas start at 0, unwalkable; the next call marks only triangles within the slope limit. The
    // steep ones are still rasterised, so they go on blocking headroom and movement.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertexCount, indices.data(), triangleCount,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, vertexCount, indices.data(), areas.data(), triangleCount, *solid,
                              cfg.walkableClimb)) {
        result.error = "the triangles could not be rasterised";
        return result;
    }
    // This filter can make spans walkable, such as a low kerb beside a floor, while the next two
    // only take walkability away. It therefore runs first, so that what it adds is still tested
    // for ledges and headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        result.error = "the compact height field could not be built";
        return result;
    }
    // The compact field now holds what the later stages need, so the larger one is released early
    // to keep peak memory down.
    solid.reset();
    // Erosion comes first so that regions are already clear of walls, and the regions are grown
    // from the distance field, which must exist by then.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        result.error = "the walkable regions could not be built";
        return result;
    }
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        result.error = "the region outlines could not be built";
        return result;
    }
    RecastPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) {
        result.error = "the polygons could not be built";
        return result;
    }
    RecastPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    // Samples heights from the compact field again, which is why `chf` has to live this long.
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        result.error = "the surface detail could not be built";
        return result;
    }
    // Detour refuses a mesh without polygons, so going on would report this case as a tile that is
    // too large.
    if (pmesh->npolys == 0) {
        return result; // triangles, but none of them walkable
    }
    // Queries skip polygons whose flags are 0, so every walkable polygon gets one.
    for (int i = 0; i < pmesh->npolys; ++i) {
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kNavWalkable : 0;
    }

    dtNavMeshCreateParams params;
    // The zeroed rest means no off-mesh links and tile position 0, 0.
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
    // Detour takes these in metres, unlike the cell counts in `cfg`.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree lets queries find nearby polygons without testing each one in the tile.
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        result.error = "the mesh is too large for one tile";
        return result;
    }
    // Copied because Detour's buffer has to be released with `dtFree`; the result owns its own
    // bytes.
    result.tile.assign(data, data + size);
    dtFree(data);
    result.polygons = pmesh->npolys;
    return result;
}

} // namespace eng
