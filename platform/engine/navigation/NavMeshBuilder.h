#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/navigation/NavMeshBuildSettings.h"

namespace eng {

// Voxelises world triangles and turns what can be walked into the tile data
// of a navigation mesh. A triangle counts as ground when its corners a, b, c
// give (b - a) x (c - a) a positive y: it faces up.
class NavMeshBuilder {
public:
    struct Result {
        std::vector<unsigned char> tile; // empty when nothing is walkable
        int polygons = 0;
        std::string error;               // set when a build step failed
    };

    static Result build(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                        const NavMeshBuildSettings& settings);
};

} // namespace eng
