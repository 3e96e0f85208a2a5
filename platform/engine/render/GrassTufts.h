#pragma once

#include "platform/engine/core/Math.h"
#include "platform/engine/render/MeshData.h"

namespace eng {

class GroundSurface;

// Grass tufts and the odd stone scattered on the ground round the camera.
// They sit on a fixed grid of the ground, each cell's tuft placed and sized by
// a hash of the cell, so they stay put while the camera moves and a new set is
// only built when the camera crosses into another cell.
class GrassTufts {
public:
    static constexpr float kCell = 1.3f;    // metres between tufts
    static constexpr float kRadius = 24.0f; // how far round the camera they grow

    // The tufts round `camera`, in the ground's own frame (its object at the origin).
    static MeshData build(const GroundSurface& ground, Vec2 camera);
    // The grid cell a point falls in, as a key that changes when it moves to another.
    static long long cellKey(Vec2 point);
};

} // namespace eng
