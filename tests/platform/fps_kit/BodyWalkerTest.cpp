/*
 * Exercises eng::BodyWalker in small scenes built as JSON and run through a TestEngine. load()
 * must come first, since the accessors look the player up in the loaded scene. settle() then gives
 * the walker time to land, drive() sets an input that stays held over the frames that follow, and
 * the checks read position and walker state. Damage reaches DamageLedger through its registered
 * names.
 */
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/fps_kit.h"
#include "tests/support/TestEngine.h"

namespace {

using nlohmann::json;

// Collects the damage its object is sent.
class DamageLedger : public eng::Component {
public:
    std::vector<float> hits;
    void ApplyDamage(float d) { hits.push_back(d); }
};

const eng::Registration<DamageLedger> registration("TestDamageLedger", [](eng::TypeBuilder<DamageLedger>& t) {
    t.method("ApplyDamage", &DamageLedger::ApplyDamage);
});

json box(const char* name, json position, json size)
{
    return {{"name", name},
            {"position", std::move(position)},
            {"components", {{{"type", "BoxCollider"}, {"size", std::move(size)}}}}};
}

// Flat ground with its top at y = 0 and a walker dropped from 2 m above it.
// The walker carries its own capsule, which its rays must not stand on.
class BodyWalkerTest : public ::testing::Test {
protected:
    // walker holds BodyWalker fields only; the type is filled in here, so a caller gives just the
    // settings it wants to change.
    void load(std::vector<json> extra = {}, json walker = json::object(), float yaw = 0.0f)
    {
        walker["type"] = "BodyWalker";
        json objects = {box("Ground", {0, -0.5, 0}, {200, 1, 200}),
                        {{"name", "Player"},
                         {"position", {0, 3, 0}},
                         {"rotation", {0, yaw, 0}},
                         {"components",
                          {{{"type", "CapsuleCollider"}, {"radius", 0.4}, {"height", 2}},
                           walker,
                           {{"type", "TestDamageLedger"}}}}}};
        for (json& e : extra) {
            objects.push_back(std::move(e));
        }
        t.load({{"objects", objects}});
    }

    eng::BodyWalker& walker() { return *t.object("Player").getComponent<eng::BodyWalker>(); }
    eng::Vec3 position() { return t.object("Player").transform().position(); }
    // The 2 m drop takes about sqrt(2 * 2 / 9.81) = 0.64 s, so 1.5 s leaves time to come to rest.
    void settle() { t.runFor(1.5f); }
    void drive(float x, float y, bool sprint = false, bool jump = false)
    {
        walker().setInput(eng::WalkerInput{x, y, jump, sprint});
    }

    testing_support::TestEngine t{{}, 1234, true};
};

TEST_F(BodyWalkerTest, FallsLandsAndReportsTheFall)
{
    load();
    t.frames(10);
    EXPECT_FALSE(walker().grounded());
    EXPECT_GT(walker().currentFallDistance(), 0.0f);
    settle();
    EXPECT_TRUE(walker().grounded());
    // Position is the capsule's centre: half of the 2 m height puts it at y = 1 when the feet
    // touch y = 0.
    EXPECT_NEAR(position().y, 1.0f, 0.02f) << "feet on the ground";
    EXPECT_NEAR(walker().fallingDistance(), 2.0f, 0.05f);
    EXPECT_EQ(walker().currentFallDistance(), 0.0f);
    t.runFor(1.0f);
    EXPECT_NEAR(position().y, 1.0f, 0.02f) << "stands still";
}

TEST_F(BodyWalkerTest, WalksAndSprintsTheWayItFaces)
{
    struct Case {
        const char* what;
        float yaw, x, y;
        bool sprint;
        eng::Vec3 perSecond;
    };
    // A diagonal keeps 4 m/s in total, so each axis gets 4 / sqrt(2) = 2.83.
    const Case cases[] = {
        {"forward", 0, 0, 1, false, {0, 0, 4}},
        {"sprint", 0, 0, 1, true, {0, 0, 7}},
        {"right", 0, 1, 0, false, {4, 0, 0}},
        {"sprinting sideways is walking", 0, 1, 0, true, {4, 0, 0}},
        {"facing +X", 90, 0, 1, false, {4, 0, 0}},
        {"diagonal is no faster", 0, 1, 1, false, {2.83f, 0, 2.83f}},
        {"out-of-range input is clamped", 0, 0, 5, false, {0, 0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load({}, json::object(), c.yaw);
        settle();
        const eng::Vec3 from = position();
        drive(c.x, c.y, c.sprint);
        t.runFor(1.0f);
        const eng::Vec3 moved = position() - from;
        EXPECT_NEAR(moved.x, c.perSecond.x, 0.15f);
        EXPECT_NEAR(moved.y, 0.0f, 0.01f);
        EXPECT_NEAR(moved.z, c.perSecond.z, 0.15f);
        EXPECT_EQ(walker().sprinting(), c.sprint && c.y > 0);
        EXPECT_FLOAT_EQ(walker().inputX(), std::clamp(c.x, -1.0f, 1.0f));
    }
}

TEST_F(BodyWalkerTest, StopsAtAWallAndSlidesAlongIt)
{
    load({box("Wall", {0, 1, 3}, {20, 2, 1})});
    settle();
    drive(0, 1);
    t.runFor(2.0f);
    // The wall's near face is at 3 - 0.5 = 2.5, and the capsule's radius of 0.4 keeps the centre
    // that far in front of it.
    EXPECT_NEAR(position().z, 2.5f - 0.4f, 0.05f);
    drive(1, 1);
    t.runFor(1.0f);
    EXPECT_NEAR(position().z, 2.1f, 0.05f);
    EXPECT_GT(position().x, 2.0f) << "the sideways share of the input still moves it";
}

TEST_F(BodyWalkerTest, ClimbsAStepButNotABlock)
{
    // The step's top is at 0.15 + 0.15 = 0.3, low enough to climb; the block's is at 1.0, too
    // high. Both begin at z = 2.
    load({box("Step", {0, 0.15, 3}, {4, 0.3, 2}), box("Block", {10, 0.5, 3}, {4, 1, 2})});
    settle();
    drive(0, 1);
    t.runFor(1.0f);
    EXPECT_NEAR(position().y, 1.3f, 0.02f) << "up on the step";
    // The forward input is still held from drive(), so the walker heads for the block without
    // another call.
    t.object("Player").transform().setPosition({10, 1, 0});
    t.runFor(1.5f);
    EXPECT_NEAR(position().y, 1.0f, 0.02f);
    EXPECT_LT(position().z, 2.0f - 0.4f + 0.05f);
}

TEST_F(BodyWalkerTest, JumpsOnThePressOnly)
{
    load();
    settle();
    drive(0, 0, false, true);
    t.frames(6);
    EXPECT_TRUE(walker().jumping());
    EXPECT_GT(position().y, 1.2f);
    t.runFor(1.5f);
    EXPECT_TRUE(walker().grounded());
    EXPECT_FALSE(walker().jumping());
    // Take-off at 5 m/s gives a flight of 2 * 5 / 9.81 = 1.02 s. A second jump on landing would
    // still be in the air here.
    EXPECT_NEAR(position().y, 1.0f, 0.02f) << "holding the button does not jump again";
    EXPECT_NEAR(walker().fallingDistance(), 5.0f * 5.0f / (2 * 9.81f), 0.1f) << "apex to ground";
}

TEST_F(BodyWalkerTest, WithoutControlsItStandsStillButStillFalls)
{
    load();
    walker().setInputEnabled(false);
    // This input comes after the controls are switched off and must be dropped, while gravity
    // still brings the walker from y = 3 to 1.
    drive(0, 1, true, true);
    t.runFor(2.0f);
    EXPECT_NEAR(position().y, 1.0f, 0.02f);
    EXPECT_NEAR(position().z, 0.0f, 1e-4f);
    EXPECT_FALSE(walker().jumping());
    EXPECT_EQ(walker().inputY(), 0.0f);
}

TEST_F(BodyWalkerTest, ALongFallSendsDamage)
{
    load({}, {{"fallDamageThreshold", 1.5}, {"fallDamageMultiplier", 10}});
    settle();
    const auto& hits = t.object("Player").getComponent<DamageLedger>()->hits;
    // The 2 m drop exceeds the threshold by 0.5 m, and 0.5 * 10 = 5 damage. A single hit means the
    // landing is reported once, not on each grounded frame.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0], 5.0f, 0.5f);
}

} // namespace
