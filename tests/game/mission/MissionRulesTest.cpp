/*
 * Checks that mission numbers outside 1 to 10 have no row and no scripted target, and that the
 * first and last rows carry time limits of 20 and 30 seconds.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/mission/MissionRules.h"

namespace {

using sniper::MissionRules;

TEST(MissionRulesTest, OnlyMissionsOneToTenHaveARow)
{
    for (const std::int32_t level : {INT32_MIN, -1, 0, 11, INT32_MAX}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(MissionRules::of(level), nullptr);
        EXPECT_FALSE(MissionRules::applies(level, &MissionRules::scriptedTarget));
    }
    ASSERT_NE(MissionRules::of(1), nullptr);
    ASSERT_NE(MissionRules::of(10), nullptr);
    EXPECT_EQ(MissionRules::of(1)->timeLimit, 20.0f);
    EXPECT_EQ(MissionRules::of(10)->timeLimit, 30.0f);
}

} // namespace
