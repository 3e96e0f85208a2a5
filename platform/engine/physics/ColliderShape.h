#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/core/Math.h"

namespace eng {

// The geometry a collider asks the physics world to build, in the collider's
// own space before its object's scale. Two equal descriptions build the same
// shape, which is how the world notices changes made by game code.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };

    Kind kind = Kind::Box;
    Vec3 size{1.0f};      // box
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule, caps included
    int direction = 1;    // capsule axis: 0 X, 1 Y, 2 Z
    const std::vector<Vec3>* vertices = nullptr; // mesh
    const std::vector<int>* triangles = nullptr; // mesh
    std::uint64_t meshVersion = 0;

    bool operator==(const ColliderShape& o) const
    {
        return kind == o.kind && size == o.size && radius == o.radius && height == o.height &&
               direction == o.direction && vertices == o.vertices && triangles == o.triangles &&
               meshVersion == o.meshVersion;
    }
};

} // namespace eng
