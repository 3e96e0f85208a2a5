#include "platform/engine/core/Random.h"

#include <cmath>
#include <random>

namespace eng {

namespace {

// mt19937 is specified to the bit by the standard; the distributions are not,
// so the mapping to ranges is ours and a seed means the same on every library.
std::mt19937& generator()
{
    static std::mt19937 gen(5489u);
    return gen;
}

} // namespace

void Random::seed(std::uint32_t seed) { generator().seed(seed); }

int Random::range(int min, int max)
{
    if (max <= min) {
        return min;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    const std::uint64_t draw = (static_cast<std::uint64_t>(generator()()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw));
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

float Random::value()
{
    return static_cast<float>(static_cast<double>(generator()()) / 4294967295.0);
}

glm::vec3 Random::insideUnitSphere()
{
    for (;;) {
        const glm::vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) {
            return p;
        }
    }
}

glm::vec2 Random::insideUnitCircle()
{
    for (;;) {
        const glm::vec2 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y <= 1.0f) {
            return p;
        }
    }
}

glm::vec3 Random::onUnitSphere()
{
    for (;;) {
        const glm::vec3 p = insideUnitSphere();
        const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (length > 1e-4f) {
            return p / length;
        }
    }
}

} // namespace eng
