#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace eng {

// The game's one source of random draws. Seeding it makes a run repeatable.
// Integer ranges exclude their upper end; real ranges include both ends.
class Random {
public:
    static void seed(std::uint32_t seed);

    // A whole number from min to max - 1; min when the range is empty.
    static int range(int min, int max);
    // A real number from min to max, both included.
    static float range(float min, float max);
    // A real number from 0 to 1, both included.
    static float value();

    static glm::vec3 insideUnitSphere();
    static glm::vec2 insideUnitCircle();
    static glm::vec3 onUnitSphere();
};

} // namespace eng
