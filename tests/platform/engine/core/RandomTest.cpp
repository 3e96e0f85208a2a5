/*
 * Checks the bounds of random ranges and that a seed repeats its sequence.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/core/Random.h"

namespace {

TEST(Random, IntegerRangesExcludeTheUpperEndRealRangesIncludeBoth)
{
    eng::Random::seed(7);
    bool sawLow = false;
    for (int i = 0; i < 5000; ++i) {
        const int coins = eng::Random::range(50, 100);
        ASSERT_GE(coins, 50);
        ASSERT_LT(coins, 100);
        // With 50 possible values, 5000 draws are ample to meet the lower end.
        sawLow = sawLow || coins == 50;
        const float f = eng::Random::range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(eng::Random::range(3, 3), 3) << "an empty range gives its lower end";
}

TEST(Random, TheSameSeedGivesTheSameDraws)
{
    auto draws = [] {
        std::vector<int> out;
        for (int i = 0; i < 20; ++i) {
            out.push_back(eng::Random::range(0, 1000));
        }
        return out;
    };
    eng::Random::seed(42);
    const auto first = draws();
    // Seeding again restarts the sequence; without it the second list would carry on where the
    // first stopped.
    eng::Random::seed(42);
    EXPECT_EQ(draws(), first);
}

} // namespace
