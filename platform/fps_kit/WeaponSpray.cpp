/*
 * Picks a random direction in a cone about the camera's forward axis; drawing the cosine evenly
 * gives equal areas of the cone's cap equal chances.
 */
#include "platform/fps_kit/WeaponSpray.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Random.h"

namespace eng {

Vec3 sprayDirection(const Quat& cameraRotation, float degrees)
{
    // A non-finite angle reads as 0, which returns straight ahead.
    const float limit = std::isfinite(degrees) ? std::clamp(degrees, 0.0f, 90.0f) : 0.0f;
    if (limit <= 0.0f) {
        return cameraRotation * kForward;
    }
    const float cosMax = std::cos(glm::radians(limit));
    const float z = Random::range(cosMax, 1.0f);
    const float turn = Random::range(0.0f, 6.2831853f);
    const float side = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return glm::normalize(cameraRotation * Vec3(side * std::cos(turn), side * std::sin(turn), z));
}

} // namespace eng
