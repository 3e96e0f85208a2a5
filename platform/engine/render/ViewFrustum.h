#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace eng {

// The six planes of a view's clip space, to skip what the view cannot see.
class ViewFrustum {
public:
    explicit ViewFrustum(const glm::mat4& viewProjection);

    // Whether a mesh that lies within `radius` of its origin, placed by
    // `model`, may show: false only when it is wholly outside one plane.
    bool mayHold(const glm::mat4& model, float radius) const;

private:
    glm::vec4 planes_[6];
};

} // namespace eng
