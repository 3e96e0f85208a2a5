/*
 * Checks that mission state belongs to one engine: scene loads keep it, another engine starts from
 * the initial values, and an engine without the game subsystem throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/state/Constants.h"
#include "game/state/GameSubsystem.h"
#include "tests/support/TestEngine.h"

namespace {

using sniper::Constants;

// Each engine is one app run: its mission state starts at the initial values,
// lives across scene loads and is nobody else's.
TEST(ConstantsTest, EachEngineHasItsOwnStateForItsWholeRun)
{
    testing_support::TestEngine first{std::string(SNIPER_SOURCE_DIR) + "/scenes", 1234, true};
    first.constants().level = 4;
    first.constants().fired = true;
    first.engine().loadSceneNow("MainMenu");
    first.frames(1);
    first.engine().loadSceneNow("LevelSelection");
    first.frames(1);
    // The 4 set above is gone because this scene writes the level; `fired` survives, so loading in
    // itself clears nothing.
    EXPECT_EQ(first.constants().level, 0) << "the level selection's start";
    EXPECT_TRUE(first.constants().fired);
    EXPECT_TRUE(first.constants().once) << "the menu's splash";

    testing_support::TestEngine second;
    const Constants& fresh = second.constants();
    EXPECT_EQ(fresh.level, 1);
    EXPECT_FALSE(fresh.fired);
    EXPECT_FALSE(fresh.once);
    EXPECT_EQ(fresh.totalEnemies, 4);
    EXPECT_EQ(fresh.requiredHeadShots, 10);
    // A second install returns the subsystem already there, hence the same address.
    EXPECT_EQ(&sniper::GameSubsystem::install(second.engine()).constants(), &fresh) << "installed once";
}

TEST(ConstantsTest, AnEngineWithoutTheGameSubsystemSaysSo)
{
    // Built directly, since TestEngine comes with the subsystem.
    eng::Engine bare(eng::EngineConfig{});
    EXPECT_THROW(Constants::of(bare), std::logic_error);
}

} // namespace
