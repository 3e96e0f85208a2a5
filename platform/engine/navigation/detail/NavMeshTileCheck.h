#pragma once

#include <cstddef>
#include <string>

namespace eng {

// Checks tile data read from outside (a cache file) before Detour sees it.
// Detour trusts every count and index in a tile: a count that runs past the
// data, or a polygon naming a vertex that is not there, is a read out of
// bounds. This walks the tile as Detour lays it out and checks each of them.
class NavMeshTileCheck {
public:
    // Empty when Detour may load the tile; otherwise what is wrong with it.
    static std::string problemWith(const unsigned char* data, std::size_t size, int maxPolygons);
};

} // namespace eng
