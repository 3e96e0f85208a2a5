#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/render/MeshData.h"

namespace eng {

// The ground of an outdoor level, drawn as one height field centred on its
// object, level and in metres whatever the object's rotation and scale (the
// collider beside it keeps its own size). Inside `flatRadius` the relief stays
// gentle, so people and animals that stand at the object's height still stand
// on it; beyond, it rolls up into hills towards the rim. Its colour is mixed
// per vertex from grass and dry grass by noise, bare earth on slopes, and
// earth along the path through `pathPoints`.
class GroundSurface : public Component {
public:
    float size = 400.0f;         // side of the square, metres
    std::int32_t cells = 100;    // grid cells a side; finer in the middle than at the rim
    // The cells' spacing in the middle as a share of their average: the
    // smaller, the fewer cells a ground needs for the detail where the player
    // stands, and the coarser its far hills, which are small on screen.
    float middleSpacing = 0.4f;
    float relief = 0.12f;        // height of the bumps inside flatRadius
    float hills = 24.0f;         // height of the hills at the rim
    float flatRadius = 130.0f;
    std::int32_t seed = 1;
    Color grass{0.34f, 0.5f, 0.24f, 1.0f};
    Color dryGrass{0.62f, 0.58f, 0.32f, 1.0f};
    Color earth{0.5f, 0.4f, 0.28f, 1.0f};
    std::vector<Vec3> pathPoints; // a track from point to point, on the XZ plane (y unused)
    float pathWidth = 3.0f;

    // Smooth value noise from 0 to 1, one lattice point a unit; `octave` picks an independent one.
    float noise(float x, float z, int octave) const;
    // The surface's height above its object at a point relative to it.
    float heightAt(float x, float z) const;
    // Its colour there, before lighting.
    Vec3 colourAt(float x, float z, float slope) const;
    // How far a point is from the middle of the path (very far without one).
    float pathDistance(float x, float z) const;
    // Positions, normals and colours of the whole grid.
    MeshData mesh() const;
    // What is wrong with the fields, or empty when it can be drawn.
    std::string problem() const;
    // Changes whenever a field the mesh depends on does, so a renderer can keep its copy.
    std::string meshKey() const;
};

} // namespace eng
