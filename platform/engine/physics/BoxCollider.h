/*
 * A box collider whose `size` holds full edge lengths, halved about `center` when triangles are
 * made.
 */
#pragma once

#include "platform/engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
public:
    Vec3 size{1.0f};

    ColliderShape shape() const override;

protected:
    void appendShapeTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
};

} // namespace eng
