#pragma once

#include <string>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/navigation/NavMeshBuildSettings.h"
#include "platform/engine/navigation/detail/NavMeshData.h"

namespace eng {

// Voxelises world triangles and turns what can be walked into the tiles of a
// navigation mesh. A triangle counts as ground when its corners a, b, c give
// (b - a) x (c - a) a positive y: it faces up.
class NavMeshBuilder {
public:
    // Cells along a tile's side. A level is built tile by tile, so the
    // build's memory is a few tiles' height fields (one per thread) rather
    // than the level's: a whole level of 0.3 m cells in one field took tens
    // of megabytes.
    static constexpr int kTileCells = 128;
    // Changes whenever the build makes a different mesh from the same
    // triangles and settings, so meshes kept from an older build are not used.
    static constexpr int kVersion = 2;

    struct Result {
        NavMeshData mesh;  // no tiles when nothing is walkable
        std::string error; // set when a build step failed
    };

    static Result build(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                        const NavMeshBuildSettings& settings);
};

} // namespace eng
