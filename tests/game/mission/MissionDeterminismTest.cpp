#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/Constants.h"
#include "platform/engine.h"
#include "tests/support/TestEngine.h"

namespace {

using sniper::Constants;

// Where the animals of a hunting mission and the player stand after some
// seconds of play, from a given seed.
std::vector<eng::Vec3> huntAfter(float seconds, std::uint32_t seed)
{
    testing_support::TestEngine t(std::string(SNIPER_SOURCE_DIR) + "/scenes", seed, true);
    t.constants().level = 9;
    t.engine().loadSceneNow("GamePlay");
    t.frames(40);                    // the mission freezes behind its objective screen
    t.engine().setTimeScale(1.0f);   // as the objective screen's OK does
    // The player walks at the animals, which notice, chase and bite.
    t.engine().input().setButton("Forward", true);
    t.runFor(seconds);
    std::vector<eng::Vec3> positions;
    for (const auto& animal : t.object("Missions/Mission9").children()) {
        positions.push_back(animal->transform().position());
    }
    positions.push_back(t.object("FPS Player").transform().position());
    return positions;
}

TEST(MissionDeterminism, TheSameSceneAndSeedEndWithTheSamePositions)
{
    const auto first = huntAfter(10.0f, 77);
    ASSERT_GT(first.size(), 1u);
    EXPECT_EQ(huntAfter(10.0f, 77), first);
    auto start = huntAfter(0.0f, 77);
    start.pop_back();
    auto animals = first;
    animals.pop_back();
    EXPECT_NE(start, animals) << "the animals must have moved for this to show anything";
}

} // namespace
