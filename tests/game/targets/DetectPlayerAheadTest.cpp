/*
 * Puts a walker with three eyes on a path along +z, sets the player at a chosen distance in front,
 * and samples the path follower's travel speed after single frames. At 6 m the speed must
 * alternate between 0 and 1.5; at 25 m it must hold 1.5 for 30 frames. The captured log is checked
 * beside the speeds.
 */
#include "game/targets/DetectPlayerAhead.h"
#include "platform/waypoint_kit.h"
#include "tests/game/targets/HumanFixture.h"

namespace human_test {
namespace {

using testing_support::component;
using testing_support::object;

// A walker heading along +z with three eyes, the player `playerAhead` metres in front of him.
json aheadScene(float playerAhead)
{
    json eyes = json::array({{{"name", "Left"}, {"position", {-0.3, 1.2, 0.5}}},
                             {{"name", "Center"}, {"position", {0, 1.2, 0.5}}},
                             {{"name", "Right"}, {"position", {0.3, 1.2, 0.5}}}});
    json walker = object("Walker", {0, 0, 0},
                         {component("NavMeshAgent", {{"speed", 1.5}}),
                          component("PathFollower", {{"waypoints", {"End"}}, {"speed", 1.5}, {"loop", false}}),
                          component("DetectPlayerAhead", {{"left", "Walker/Left"}, {"center", "Walker/Center"}, {"right", "Walker/Right"}})},
                         {{"children", eyes}});
    // The eyes sit at z 0.5, so a player at 6 is 5.5 m beyond them.
    return world({walker, object("End", {0, 0, 40}, json::array())}, {0, 1, playerAhead});
}

class DetectPlayerAheadTest : public HumanTest {
protected:
    eng::PathFollower& path() { return *t.object("Walker").getComponent<eng::PathFollower>(); }
};

TEST_F(DetectPlayerAheadTest, ThePlayerInFrontHaltsTheWalkerOnEverySecondFrame)
{
    t.load(aheadScene(6.0f));
    eng::LogCapture log;
    std::vector<float> speeds;
    for (int i = 0; i < 6; ++i) {
        // One frame per sample, because a longer step would hide the alternation.
        t.frames(1);
        speeds.push_back(path().travelSpeed());
    }
    EXPECT_EQ(speeds, (std::vector<float>{0.0f, 1.5f, 0.0f, 1.5f, 0.0f, 1.5f}));
    int lines = 0;
    for (const auto& text : log.texts()) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        lines += text.rfind("speeeeed : ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(lines, 3);
}

TEST_F(DetectPlayerAheadTest, NothingAheadOrThePlayerFarOffLeavesTheWalkerWalking)
{
    t.load(aheadScene(25.0f));
    eng::LogCapture log;
    for (int i = 0; i < 30; ++i) {
        t.frames(1);
        ASSERT_FLOAT_EQ(path().travelSpeed(), 1.5f);
    }
    EXPECT_FALSE(log.contains("speeeeed : 1.5"));
}

} // namespace
} // namespace human_test
