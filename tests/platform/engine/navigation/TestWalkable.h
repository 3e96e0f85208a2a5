#pragma once

#include <vector>

#include "platform/engine.h"
#include "platform/engine/navigation/WalkableGeometry.h"

namespace testing_support {

// Ground for navigation tests, standing in for a collider: a box of `size`
// whose base is centred on the object. A height of 0 gives a flat quad;
// otherwise the box's top and sides (no bottom) make an obstacle.
class TestWalkable : public eng::Component, public eng::WalkableGeometry {
public:
    eng::Vec3 size{10.0f, 0.0f, 10.0f};
    bool walkable = true;

    bool isWalkable() const override { return walkable; }
    void appendWorldTriangles(std::vector<eng::Vec3>& vertices, std::vector<int>& indices) const override;
};

} // namespace testing_support
