/*
 * Checks what a car's far and near rays report about a signal ahead. The scene holds one post with
 * three lamps and a stop line, and the tests place the car by its z, run one frame and compare the
 * lines logged in it. The checker keeps a flag for each ray between frames, so the order of
 * placements matters: a stop line already reported stays silent until the car has been clear of
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/traffic/checkSignalForPlayer.h"
#include "platform/engine.h"
#include "tests/support/TestEngine.h"

namespace {

using nlohmann::json;
using Lines = std::vector<std::string>;

// A signal post whose stop line faces the car at z = 9.5, and a car on the
// road behind it, looking along +Z with a far ray of 20 m and a near one of 5 m.
json junction()
{
    // The line sits at the post's z of 10 and is 1 m deep, which puts its near face at 9.5 and its
    // far face at 10.5.
    json stopLine = {{"name", "Stop"},
                     {"tag", "sigstop"},
                     {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {6, 4, 1}}}}}};
    json post = {{"name", "Post"},
                 {"position", {0, 0, 10}},
                 {"children",
                  {{{"name", "Red"}}, {{"name", "Yellow"}, {"active", false}}, {{"name", "Green"}, {"active", false}},
                   stopLine}}};
    // From z = -30 the far ray ends at -10, well short of the stop line, so a fresh scene has
    // nothing ahead.
    json car = {{"name", "Car"},
                {"position", {0, 0, -30}},
                {"components",
                 {{{"type", "BoxCollider"}, {"size", {2, 1.5, 4}}},
                  {{"type", "checkSignalForPlayer"}, {"distance", 20}, {"distance1", 5}}}}};
    return {{"objects", {post, car}}};
}

class CheckSignalForPlayerTest : public ::testing::Test {
protected:
    CheckSignalForPlayerTest() { t.load(junction()); }

    // The lines of one frame with the car at `z`.
    Lines at(float z)
    {
        t.object("Car").transform().setPosition({0, 0, z});
        // Cleared just before the frame, so lines from loading or from earlier placements are not
        // returned.
        log.clear();
        t.frames(1);
        return log.texts();
    }

    void light(const char* lamp)
    {
        // A name that matches no lamp, such as "none", switches all three off.
        for (const char* l : {"Red", "Yellow", "Green"}) {
            t.object("Post/" + std::string(l)).setActive(std::string(l) == lamp);
        }
    }

    sniper::checkSignalForPlayer& check() { return *t.object("Car").getComponent<sniper::checkSignalForPlayer>(); }

    testing_support::TestEngine t{{}, 1234, true};
    eng::LogCapture log;
};

TEST_F(CheckSignalForPlayerTest, NothingAheadSaysDriveOnFromBothRays)
{
    EXPECT_EQ(at(-30.0f), (Lines{"chalta reh", "chalta reh"}));
    EXPECT_FALSE(check().detectSignal);
    EXPECT_FALSE(check().detectSignal1);
}

TEST_F(CheckSignalForPlayerTest, StopNowIsLoggedOnceWhileTheFarRayStaysOnTheStopLine)
{
    // From -5 the far ray reaches 15 and meets the line at 9.5, while the near ray ends at 0 and
    // adds nothing.
    EXPECT_EQ(at(-5.0f), (Lines{"stop now", "ruk jao"}));
    EXPECT_TRUE(check().detectSignal);
    EXPECT_EQ(check().hit.collider->gameObject().name(), "Stop");
    // Even at 4 the near ray ends at 9, half a metre short, so silence is expected from both. At 6
    // it reaches 11 and meets the line.
    for (float z : {-4.0f, -3.0f, 0.0f, 4.0f}) {
        EXPECT_EQ(at(z), Lines{}) << z;
    }
    EXPECT_EQ(at(6.0f), (Lines{"gameover"})) << "the near ray reaches the line once";
    EXPECT_EQ(at(7.0f), Lines{});
    EXPECT_TRUE(check().detectSignal1);
}

TEST_F(CheckSignalForPlayerTest, EachLampHasItsLines)
{
    struct Case {
        const char* lamp;
        const char* farLine;
        const char* nearLine;
    };
    // With no lamp lit the car is told the same as on green, and the near ray tells only red apart
    // from the rest.
    const Case cases[] = {{"Red", "ruk jao", "gameover"},
                          {"Yellow", "ready to go", "gameover not"},
                          {"Green", "gooooooooo", "gameover not"},
                          {"none", "gooooooooo", "gameover not"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lamp);
        at(-30.0f); // clear of the junction: both flags drop
        light(c.lamp);
        EXPECT_EQ(at(-5.0f), (Lines{"stop now", c.farLine}));
        EXPECT_EQ(at(6.0f), (Lines{c.nearLine}));
    }
}

TEST_F(CheckSignalForPlayerTest, PastTheJunctionTheNextSignalIsReportedAgain)
{
    at(-5.0f);
    at(6.0f);
    // At 11 the car is beyond the far face at 10.5, so both rays run free and the flags drop. That
    // is why the next approach is reported in full.
    EXPECT_EQ(at(11.0f), (Lines{"chalta reh", "chalta reh"}));
    EXPECT_EQ(at(-5.0f), (Lines{"stop now", "ruk jao"}));
}

TEST_F(CheckSignalForPlayerTest, AnotherObjectInTheWayIsIgnoredAndKeepsTheFlags)
{
    at(-5.0f);
    eng::GameObject& truck = t.scene().createObject("Truck");
    // The truck stands between the car at -5 and the line at 9.5, so the far ray ends on it. The
    // hit then names the truck, yet the flag from the stop line stays set.
    truck.transform().setPosition({0, 0, -1});
    truck.addComponent<eng::BoxCollider>();
    EXPECT_EQ(at(-5.0f), Lines{});
    EXPECT_TRUE(check().detectSignal);
    EXPECT_EQ(check().hit.collider->gameObject().name(), "Truck");
}

TEST_F(CheckSignalForPlayerTest, AStopLineWithoutItsPostIsReportedNotGuessed)
{
    eng::GameObject& loose = t.scene().createObject("LooseStop");
    loose.setTag("sigstop");
    // The far ray from -30 ends at -10 and passes this spot, while the near one stops at -25. With
    // no parent there are no lamps to read, so an error naming the object takes the place of the
    // lamp's line.
    loose.transform().setPosition({0, 0, -20});
    loose.addComponent<eng::BoxCollider>();
    const Lines lines = at(-30.0f);
    // Stops the test here if the count is wrong, since the checks below index both lines.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "stop now");
    EXPECT_NE(lines[1].find("LooseStop"), std::string::npos) << lines[1];
    EXPECT_EQ(log.lines()[1].level, eng::LogLevel::Error);
}

} // namespace
