#include "platform/engine/core/Noise.h"

#include <glm/gtc/noise.hpp>

#include "platform/engine/core/Math.h"

namespace eng {

float perlinNoise(float x, float y)
{
    // GLM's noise spans roughly -1..1; the clamp keeps the promised range
    // even where its gradients line up at the extremes.
    return clamp01(0.5f * (glm::perlin(glm::vec2(x, y)) + 1.0f));
}

} // namespace eng
