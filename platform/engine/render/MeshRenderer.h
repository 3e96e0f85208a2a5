#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/core/Math.h"

namespace eng {

// The procedural shapes, at their object's scale 1:
//   box       1 m cube, centred
//   sphere    1 m across, centred
//   capsule   1 m across, 2 m tall along Y, centred
//   cylinder  1 m across, 2 m tall along Y, centred
//   cone      1 m across its base at y = -0.5, tip at y = +0.5
//   plane     10 m square on the XZ plane, facing up
//   terrain   a height field from the object's origin to terrainSize.x / .z
enum class MeshShape { Box, Sphere, Capsule, Cylinder, Cone, Plane, Terrain };

// Draws one coloured shape on its object. People, animals, vehicles,
// buildings and trees are object trees of these in level data.
class MeshRenderer : public Component {
public:
    MeshShape mesh = MeshShape::Box;
    Color color = Color::white();
    // Terrain: `resolution` x `resolution` samples, rows running along +Z, each
    // a fraction of terrainSize.y.
    std::vector<float> heights;
    std::int32_t resolution = 0;
    Vec3 terrainSize{100.0f, 20.0f, 100.0f};

    void setTerrain(std::vector<float> samples, std::int32_t samplesPerSide, const Vec3& size);
    // What is wrong with the terrain data, or empty when it can be drawn.
    std::string terrainProblem() const;
    // Names the geometry: every box shares one; each terrain has its own.
    const std::string& meshKey() const;

    static const char* shapeName(MeshShape shape);

private:
    mutable std::string meshKey_;
};

} // namespace eng
