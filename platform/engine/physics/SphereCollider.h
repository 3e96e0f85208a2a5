/*
 * A collider whose shape is one radius around its centre.
 */
#pragma once

#include "platform/engine/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
public:
    // Before the object's scale is applied.
    float radius = 0.5f;

    ColliderShape shape() const override;

protected:
    void appendShapeTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
};

} // namespace eng
