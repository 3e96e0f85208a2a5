#pragma once

#include <vector>

#include "platform/engine/core/Math.h"

namespace eng {

// Something whose triangles the navigation mesh may be built from: colliders
// marked walkable in the level data.
class WalkableGeometry {
public:
    virtual ~WalkableGeometry() = default;
    virtual bool isWalkable() const = 0;
    // Appends world-space triangles; indices refer into `vertices`. Ground
    // must face up: corners a, b, c with (b - a) x (c - a) pointing +Y.
    virtual void appendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const = 0;
};

} // namespace eng
