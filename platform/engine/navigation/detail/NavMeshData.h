#pragma once

#include <array>
#include <vector>

namespace eng {

// A navigation mesh as square tiles on a grid: each tile is the data Detour
// reads, and the grid says where tile (0, 0) starts and how large a tile is.
// Built tile by tile, the build never holds the whole level's height field.
struct NavMeshData {
    std::array<float, 3> origin{};
    float tileWidth = 0.0f;    // metres along x and z
    int maxTiles = 0;          // tiles the grid can hold
    int maxPolygonsPerTile = 0;
    int polygons = 0;          // over all tiles
    std::vector<std::vector<unsigned char>> tiles;

    bool empty() const { return tiles.empty(); }
};

} // namespace eng
