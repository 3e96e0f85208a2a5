#pragma once

#include <cstdint>

#include "platform/engine/physics/Collider.h"

namespace eng {

// A capsule whose `height` includes both caps, along `direction` (0 X, 1 Y, 2 Z).
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    std::int32_t direction = 1;

    ColliderShape shape() const override;

protected:
    void appendShapeTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
};

} // namespace eng
