/*
 * Walks agents over a small court with a wall across its middle, in a real engine stepped frame by
 * frame, and checks where they end up and what they report on the way. The fixture installs the
 * subsystems before any scene is loaded, so that each load can build its mesh; tests then set a
 * destination, run frames and compare positions, mostly through walk(). Around that they disturb
 * the walk by stopping, pausing, disabling, moving by hand or rebuilding the mesh, and expect the
 * agent to carry on without being given its destination again. Queries are also made on the mesh
 * directly, without agents.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine.h"
#include "platform/engine/core/Subsystems.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "platform/engine/navigation/Navigation.h"
#include "tests/support/TestEngine.h"

namespace {

using eng::Vec3;
using nlohmann::json;

// A 20 m square of ground with a wall 8 m wide, 2 m high and 1 m deep
// across its middle; agents start south of the wall.
json courtScene(const std::vector<json>& agents)
{
    json objects = json::array();
    objects.push_back({{"name", "Ground"}, {"components", {{{"type", "TestWalkable"}, {"size", {20, 0, 20}}}}}});
    objects.push_back({{"name", "Wall"}, {"components", {{{"type", "TestWalkable"}, {"size", {8, 2, 1}}}}}});
    for (const auto& a : agents) {
        objects.push_back(a);
    }
    return {{"objects", objects}};
}

json agentObject(const std::string& name, const Vec3& at, const json& fields = json::object())
{
    json agent = fields;
    // Set after the caller's fields are copied, so they cannot change the component's type.
    agent["type"] = "NavMeshAgent";
    json object = json::object();
    object["name"] = name;
    object["position"] = json::array({at.x, at.y, at.z});
    // Spelt out as an array, because braces round a single JSON value may be taken as that value
    // itself.
    object["components"] = json::array({agent});
    return object;
}

// Asks for a destination as soon as it exists, before the scene's mesh does.
class EarlySeeker : public eng::Component {
public:
    Vec3 target{0.0f};
    bool accepted = false;
    bool pendingThen = false;

protected:
    void onCreated() override
    {
        auto* agent = getComponent<eng::NavMeshAgent>();
        accepted = agent->setDestination(target);
        // Noted at once, because the path is no longer pending by the time the test can look.
        pendingThen = agent->pathPending();
    }
};

const eng::Registration<EarlySeeker> seekerRegistration("TestEarlySeeker", [](eng::TypeBuilder<EarlySeeker>& t) {
    t.field("target", &EarlySeeker::target);
});

class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override { eng::installSubsystems(t.engine(), {}); }

    eng::NavMeshAgent& agent(const std::string& name = "Walker")
    {
        return *t.object(name).getComponent<eng::NavMeshAgent>();
    }
    eng::Navigation& navigation() { return *t.engine().subsystem<eng::Navigation>(); }
    Vec3 position(const std::string& name = "Walker") { return t.object(name).transform().position(); }

    // Runs until the agent has no path left, at most `seconds`; checks every
    // frame that it stays off the wall.
    void walk(float seconds, const std::string& name = "Walker")
    {
        // Counts 60 frames to the second, so walk(5) gives up after 300. Running out of time is
        // not a failure here; callers check the path or the distance themselves.
        for (int i = 0; i < static_cast<int>(seconds * 60) && agent(name).hasPath(); ++i) {
            t.frames(1);
            const Vec3 p = position(name);
            // Half the wall's width and depth, as it is centred on the origin. Only the agent's
            // centre is tested, not its radius.
            EXPECT_FALSE(std::abs(p.x) < 4.0f && std::abs(p.z) < 0.5f) << "inside the wall at " << p.x << ", " << p.z;
        }
    }

    testing_support::TestEngine t;
};

TEST_F(NavigationTest, AgentWalksRoundTheWallAndStopsWithinItsStoppingDistance)
{
    t.load(courtScene({agentObject("Walker", {0, 0, -6}, {{"stoppingDistance", 0.5}})}));
    ASSERT_TRUE(navigation().hasMesh());
    const Vec3 goal(0, 0, 6);
    ASSERT_TRUE(agent().setDestination(goal));
    t.frames(1);
    // The way round the wall is longer than the 12 m straight line.
    EXPECT_GT(agent().remainingDistance(), 13.0f);

    float widest = 0.0f;
    // Written out instead of calling walk(), since it also records how far to the side the agent
    // went. More than 4 m shows that it passed the wall's end.
    for (int i = 0; i < 20 * 60 && agent().hasPath(); ++i) {
        t.frames(1);
        widest = std::max(widest, std::abs(position().x));
        const Vec3 p = position();
        ASSERT_FALSE(std::abs(p.x) < 4.0f && std::abs(p.z) < 0.5f) << "inside the wall at " << p.x << ", " << p.z;
    }
    EXPECT_FALSE(agent().hasPath());
    EXPECT_GT(widest, 4.0f);
    t.runFor(1.0f); // let it brake to a stand
    EXPECT_LE(glm::distance(position(), goal), 0.5f + 0.1f);
    EXPECT_GE(glm::distance(position(), goal), 0.3f); // braked to stand at the distance, not beyond
    EXPECT_LT(glm::length(agent().velocity()), 0.05f);
    EXPECT_NEAR(position().y, 0.0f, 0.02f);
}

TEST_F(NavigationTest, StoppedAgentStandsAndResumedAgentArrives)
{
    t.load(courtScene({agentObject("Walker", {0, 0, -6})}));
    ASSERT_TRUE(agent().setDestination({0, 0, 6}));
    t.runFor(1.0f);
    agent().stop();
    EXPECT_TRUE(agent().isStopped());
    t.runFor(1.0f); // braking
    // Taken only after a second of braking, so that the next second can be held to a millimetre.
    const Vec3 held = position();
    t.runFor(1.0f);
    EXPECT_LT(glm::distance(position(), held), 1e-3f);
    // Stopping keeps the path, which is why resume() needs no new destination.
    EXPECT_TRUE(agent().hasPath());

    agent().resume();
    EXPECT_FALSE(agent().isStopped());
    walk(20.0f);
    EXPECT_FALSE(agent().hasPath());
    EXPECT_LE(glm::distance(position(), Vec3(0, 0, 6)), 0.2f);
}

TEST_F(NavigationTest, AgentStandsStillAtTimeScaleZero)
{
    t.load(courtScene({agentObject("Walker", {0, 0, -6})}));
    ASSERT_TRUE(agent().setDestination({0, 0, 6}));
    t.runFor(0.5f);
    const Vec3 before = position();
    t.engine().setTimeScale(0.0f);
    t.runFor(2.0f);
    // Exact equality: at time scale zero not even a rounding step may be added to the position.
    EXPECT_EQ(position(), before);
    t.engine().setTimeScale(1.0f);
    t.frames(5);
    EXPECT_GT(glm::distance(position(), before), 0.05f);
}

TEST_F(NavigationTest, DisabledAgentLeavesTheCrowdAndRejoinsWhereItStands)
{
    t.load(courtScene({agentObject("Walker", {-6, 0, -6})}));
    ASSERT_TRUE(agent().setDestination({6, 0, -6}));
    t.runFor(0.5f);
    agent().setEnabled(false);
    const Vec3 held = position();
    t.runFor(1.0f);
    EXPECT_EQ(position(), held);
    EXPECT_FALSE(agent().isOnNavMesh());
    agent().setEnabled(true);
    // No frame has run since it was enabled, so it must be back on the mesh at once.
    EXPECT_TRUE(agent().isOnNavMesh());
    // walk() ends immediately if the agent has no path, so a destination lost while disabled would
    // show in the distance below.
    walk(10.0f);
    EXPECT_LE(glm::distance(position(), Vec3(6, 0, -6)), 0.2f);
}

TEST_F(NavigationTest, AgentFacesWhereItWalks)
{
    t.load(courtScene({agentObject("Walker", {-6, 0, -6}, {{"angularSpeed", 720}})}));
    ASSERT_TRUE(agent().setDestination({6, 0, -6}));
    t.runFor(1.0f);
    const Vec3 forward = t.object("Walker").transform().forward();
    // Within about 18 degrees of its course. The next check ties that course to +x, where the goal
    // lies.
    EXPECT_GT(glm::dot(forward, glm::normalize(agent().velocity())), 0.95f);
    EXPECT_GT(forward.x, 0.9f);
}

// Sent back the way it came, an agent that must face its way turns round
// first: it never goes backwards faster than its slip, and still gets there.
// Without the option it backs off at full speed.
TEST_F(NavigationTest, AgentThatFacesItsWayTurnsBeforeItGoesBack)
{
    struct Case {
        bool turnToTravel;
        float slipSpeed;
        // Slip speed plus 0.02 where the agent must turn first; its full speed of 3 where it need
        // not.
        float worstBackwards; // m/s it may back off at, at most
    };
    for (const Case c : {Case{true, 0.3f, 0.32f}, Case{true, 0.6f, 0.62f}, Case{false, 0.3f, 3.0f}}) {
        SCOPED_TRACE(testing::Message() << c.turnToTravel << " slip " << c.slipSpeed);
        // Loaded anew for each case, so the agent starts at z = -3 facing away from its goal at z
        // = -9.
        t.load(courtScene({agentObject("Walker", {0, 0, -3},
                                       {{"speed", 3}, {"turnToTravel", c.turnToTravel}, {"slipSpeed", c.slipSpeed}})}));
        t.frames(1);
        ASSERT_TRUE(agent().setDestination({0, 0, -9}));
        float backwards = 0.0f;
        for (int i = 0; i < 60 * 6 && agent().hasPath(); ++i) {
            t.frames(1);
            // The speed against the facing direction. It is negative while walking forwards, which
            // the maximum, starting at 0, leaves out.
            backwards = std::max(backwards, -glm::dot(agent().velocity(), t.object("Walker").transform().forward()));
        }
        EXPECT_LE(backwards, c.worstBackwards);
        // Shows that this course does make an agent back off, without which the low limits of the
        // other cases would prove nothing.
        if (!c.turnToTravel) {
            EXPECT_GT(backwards, 1.0f) << "the course that shows the fault";
        }
        EXPECT_LE(glm::distance(position(), Vec3(0, 0, -9)), 0.2f);
    }
}

TEST_F(NavigationTest, HandMoveCarriesTheAgentAlong)
{
    t.load(courtScene({agentObject("Walker", {-6, 0, -6})}));
    t.frames(1);
    t.object("Walker").transform().translate({0.5f, 0, 0}, eng::Space::World);
    t.frames(1);
    // -6 + 0.5: the agent goes on from the moved position and is not pulled back to its old one.
    EXPECT_NEAR(position().x, -5.5f, 0.02f);
    // A long jump puts it down at the new point.
    t.object("Walker").transform().setPosition({6, 0, 6});
    t.frames(1);
    EXPECT_NEAR(glm::distance(position(), Vec3(6, 0, 6)), 0.0f, 0.05f);
    ASSERT_TRUE(agent().setDestination({6, 0, 4}));
    walk(5.0f);
    EXPECT_LE(glm::distance(position(), Vec3(6, 0, 4)), 0.2f);
}

// Three agents crossing each other's paths, run for a few seconds.
std::vector<Vec3> crossingRun()
{
    // An engine of its own for each call, so nothing is carried over from one run to the next.
    testing_support::TestEngine engine;
    eng::installSubsystems(engine.engine(), {});
    engine.load(courtScene({agentObject("A", {-6, 0, -6}), agentObject("B", {6, 0, -6}), agentObject("C", {0, 0, 6})}));
    const std::vector<std::pair<std::string, Vec3>> goals = {{"A", {6, 0, 6}}, {"B", {-6, 0, 6}}, {"C", {0, 0, -6}}};
    for (const auto& [name, goal] : goals) {
        engine.object(name).getComponent<eng::NavMeshAgent>()->setDestination(goal);
    }
    // Six rounds of three positions, in the order A, B, C: 18 entries over three seconds.
    std::vector<Vec3> trace;
    for (int i = 0; i < 6; ++i) {
        engine.runFor(0.5f);
        for (const auto& [name, goal] : goals) {
            trace.push_back(engine.object(name).transform().position());
        }
    }
    return trace;
}

TEST_F(NavigationTest, IdenticalRunsGiveIdenticalPositions)
{
    const auto first = crossingRun();
    const auto second = crossingRun();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Compared exactly, since a tolerance would hide small differences that grow over a longer
        // run.
        EXPECT_EQ(first[i], second[i]) << "sample " << i;
    }
    // Entry 15 of 18 is A's last position and the front is A's first, so both ends belong to the
    // same agent.
    EXPECT_GT(glm::distance(first.front(), first[first.size() - 3]), 5.0f); // they did walk
}

TEST_F(NavigationTest, AgentOffTheMeshReportsOnceAndStaysPut)
{
    // Made before the load, so that a report during the load is counted too.
    eng::LogCapture log;
    t.load(courtScene({agentObject("Lost", {100, 0, 100})}));
    t.runFor(1.0f);
    EXPECT_EQ(log.count("'Lost': NavMeshAgent is not on the navigation mesh"), 1);
    EXPECT_FALSE(agent("Lost").isOnNavMesh());
    // The destination itself is on the mesh; it is refused because the agent is not.
    EXPECT_FALSE(agent("Lost").setDestination({0, 0, 0}));
    t.runFor(1.0f);
    EXPECT_EQ(position("Lost"), Vec3(100, 0, 100));
    // Still one, after the refused destination and another second of frames.
    EXPECT_EQ(log.count("'Lost': NavMeshAgent is not on the navigation mesh"), 1);
}

TEST_F(NavigationTest, SceneWithoutWalkableGeometryHasNoMesh)
{
    t.load({{"objects",
             {{{"name", "Ground"},
               {"components", {{{"type", "TestWalkable"}, {"size", {20, 0, 20}}, {"walkable", false}}}}}}}});
    EXPECT_FALSE(navigation().hasMesh());
    EXPECT_FALSE(navigation().samplePosition({0, 0, 0}, 5.0f));
}

TEST_F(NavigationTest, QueriesSnapToTheMeshAndFindTheWayRound)
{
    t.load(courtScene({}));
    // The point hangs 1.5 m above the ground, within the 2 m allowed, and is brought straight
    // down. The one at z = 40 lies 30 m beyond the edge and finds nothing.
    const auto onGround = navigation().samplePosition({2, 1.5f, -6}, 2.0f);
    ASSERT_TRUE(onGround);
    EXPECT_NEAR(onGround->y, 0.0f, 0.02f);
    EXPECT_NEAR(onGround->x, 2.0f, 0.01f);
    EXPECT_FALSE(navigation().samplePosition({0, 0, 40}, 2.0f));

    const auto path = navigation().calculatePath({0, 0, -6}, {0, 0, 6});
    ASSERT_TRUE(path);
    // The start, at least one turn and the end.
    ASSERT_GE(path->size(), 3u);
    EXPECT_GT(std::abs((*path)[1].x), 4.0f); // the first turn is round the wall's end
    // A goal off the mesh gives no path at all, not one that leads part of the way.
    EXPECT_FALSE(navigation().calculatePath({0, 0, -6}, {0, 0, 40}));
}

TEST_F(NavigationTest, DestinationGivenBeforeTheMeshIsBuiltIsWalkedTo)
{
    json walker = agentObject("Walker", {-6, 0, -6});
    // Added behind the agent in the component list; it looks the agent up on its own object as
    // soon as it is created.
    walker["components"].push_back({{"type", "TestEarlySeeker"}, {"target", {-6, 0, -2}}});
    t.load(courtScene({walker}));
    const auto* seeker = t.object("Walker").getComponent<EarlySeeker>();
    EXPECT_TRUE(seeker->accepted);
    EXPECT_TRUE(seeker->pendingThen);
    // The test runs no frame of its own before this, so the waiting request must be settled by the
    // time load() returns.
    EXPECT_FALSE(agent().pathPending());
    EXPECT_TRUE(agent().hasPath());
    walk(5.0f);
    EXPECT_LE(glm::distance(position(), Vec3(-6, 0, -2)), 0.2f);
}

TEST_F(NavigationTest, RebuildKeepsAgentsWalking)
{
    t.load(courtScene({agentObject("Walker", {-6, 0, -6})}));
    ASSERT_TRUE(agent().setDestination({6, 0, -6}));
    t.runFor(0.5f);
    navigation().rebuild();
    // Checked before any frame runs, so the path has to be there again when rebuild() returns.
    EXPECT_TRUE(agent().hasPath());
    walk(10.0f);
    EXPECT_LE(glm::distance(position(), Vec3(6, 0, -6)), 0.2f);
}

} // namespace
