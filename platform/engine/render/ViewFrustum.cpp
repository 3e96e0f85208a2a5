/*
 * Takes the six clip planes out of a view-projection matrix and tests bounding spheres against
 * them, with normals pointing inwards.
 */
#include "platform/engine/render/ViewFrustum.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace eng {

ViewFrustum::ViewFrustum(const glm::mat4& m)
{
    // Clip space keeps -w..w on each axis, so the planes are sums and
    // differences of the matrix's rows.
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    const glm::vec4 all[6] = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (int i = 0; i < 6; ++i) {
        // Unit normals turn the dot product in mayHold into a distance comparable with a radius; a
        // zero normal is left undivided.
        const float length = glm::length(glm::vec3(all[i]));
        planes_[i] = length > 0.0f ? all[i] / length : all[i];
    }
}

bool ViewFrustum::mayHold(const glm::mat4& model, float radius) const
{
    const glm::vec3 centre(model[3]);
    // The largest axis scale keeps the sphere big enough under uneven scaling: radius 2 with
    // scales 1, 3, 2 reaches 6.
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    const float reach = radius * scale;
    for (const glm::vec4& p : planes_) {
        if (glm::dot(glm::vec3(p), centre) + p.w < -reach) {
            return false;
        }
    }
    // A sphere near a corner can pass all six tests and still be out of view.
    return true;
}

} // namespace eng
