/*
 * Runs a PathFollower round a 10 m square and checks its looping, its end stop and its speed
 * control. Each test runs twice, with the parameter choosing whether the walker also has a
 * NavMeshAgent, and both variants must meet the same limits.
 */
#include <gtest/gtest.h>

#include "platform/waypoint_kit.h"
#include "tests/support/SceneJson.h"
#include "tests/support/TestEngine.h"

namespace {

using nlohmann::json;
using testing_support::component;
using testing_support::object;

// A follower on a square of 10 m sides, with or without a navigation agent.
json squareScene(bool onMesh, bool loop)
{
    json parts = json::array({component("PathFollower", {{"waypoints", {"P0", "P1", "P2", "P3"}}, {"loop", loop}, {"speed", 2.0}})});
    if (onMesh) {
        // At 50 m/s² the agent is up to speed in 2 / 50 = 0.04 s, so the same timings hold with
        // and without it.
        parts.push_back(component("NavMeshAgent", {{"speed", 2.0}, {"acceleration", 50}, {"angularSpeed", 720}}));
    }
    return testing_support::scene({
        object("Ground", {0, 0, 0}, {component("BoxCollider", {{"center", {0, -0.5, 0}}, {"size", {60, 1, 60}}, {"walkable", true}})}),
        object("P0", {0, 0, 0}, json::array()), object("P1", {0, 0, 10}, json::array()),
        object("P2", {10, 0, 10}, json::array()), object("P3", {10, 0, 0}, json::array()),
        object("Walker", {0, 0, 0}, parts),
    });
}

class PathFollowerTest : public ::testing::TestWithParam<bool> {
protected:
    eng::PathFollower& path() { return *t.object("Walker").getComponent<eng::PathFollower>(); }
    eng::Vec3 at() { return t.object("Walker").transform().position(); }
    testing_support::TestEngine t{{}, 1234, true};
};

TEST_P(PathFollowerTest, WalksTheWaypointsInOrderAndGoesRoundWhenLooping)
{
    t.load(squareScene(GetParam(), true));
    t.runFor(8.0f); // 10 m at 2 m/s, and a little
    EXPECT_NEAR(at().z, 10.0f, 1.0f);
    // 16 m in 8 s is past P1 and 6 m along the side to P2, where z stays 10.
    EXPECT_EQ(path().currentWaypoint(), 2u);
    t.runFor(13.0f); // round the rest and back past the start
    // 21 s make 42 m, 2 m more than a lap. Index 0 is allowed too, for a walker still short of P0.
    EXPECT_LE(path().currentWaypoint(), 1u);
    EXPECT_TRUE(path().walking());
}

TEST_P(PathFollowerTest, WithoutLoopItStandsAtTheLastWaypoint)
{
    t.load(squareScene(GetParam(), false));
    // Three sides are 30 m, done in 15 s, so the walker has long been standing.
    t.runFor(25.0f);
    EXPECT_NEAR(at().x, 10.0f, 0.6f);
    EXPECT_NEAR(at().z, 0.0f, 0.6f);
    EXPECT_FALSE(path().walking());
    const eng::Vec3 end = at();
    t.runFor(2.0f);
    EXPECT_NEAR(glm::length(at() - end), 0.0f, 0.05f);
}

TEST_P(PathFollowerTest, SpeedZeroHaltsAndALaterSpeedWalksOnButStopIsForGood)
{
    t.load(squareScene(GetParam(), true));
    t.runFor(2.0f);
    path().setSpeed(0.0f);
    t.runFor(1.0f); // braking
    const eng::Vec3 held = at();
    t.runFor(2.0f);
    EXPECT_NEAR(glm::length(at() - held), 0.0f, 0.05f);
    path().setSpeed(2.0f);
    t.runFor(1.0f);
    EXPECT_GT(glm::length(at() - held), 1.0f);

    path().stop();
    t.runFor(1.0f);
    const eng::Vec3 stopped = at();
    // After stop() a new speed must not start it again, unlike after setSpeed(0).
    path().setSpeed(2.0f);
    t.runFor(2.0f);
    EXPECT_NEAR(glm::length(at() - stopped), 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(StraightAndOnTheMesh, PathFollowerTest, ::testing::Bool());

} // namespace
