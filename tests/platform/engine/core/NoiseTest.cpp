#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Noise.h"

namespace {

TEST(NoiseTest, StaysWithinZeroAndOneAndVariesSmoothly)
{
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 600; ++i) {
        for (int j = 0; j < 60; ++j) {
            // Rows like a flickering light's: x from 0 to 6, y along the clock.
            const float x = static_cast<float>(j) * 0.1f;
            const float y = static_cast<float>(i) * 0.37f;
            const float n = eng::perlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            lowest = std::min(lowest, n);
            highest = std::max(highest, n);
            // A step of a sixtieth of a second moves the value very little.
            EXPECT_LT(std::abs(eng::perlinNoise(x, y + 1.0f / 60.0f) - n), 0.05f);
        }
    }
    EXPECT_LT(lowest, 0.2f);
    EXPECT_GT(highest, 0.8f);
    EXPECT_EQ(eng::perlinNoise(2.5f, 17.25f), eng::perlinNoise(2.5f, 17.25f));
    EXPECT_FLOAT_EQ(eng::perlinNoise(3.0f, 7.0f), 0.5f); // gradient noise is flat on the lattice
}

} // namespace
