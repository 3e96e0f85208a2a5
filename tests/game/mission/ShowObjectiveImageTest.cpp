/*
 * Checks which picture a mission briefing shows, in a small scene with two pictures that start
 * hidden. A test sets the mission number, loads the scene and runs one frame. Mission 2 has to
 * show the second picture alone; numbers outside 1 to 2 have to leave both hidden and log one
 * error.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "game/state/Constants.h"
#include "platform/engine.h"
#include "tests/support/TestEngine.h"

namespace {

using sniper::Constants;

class ShowObjectiveImageTest : public ::testing::Test {
protected:

    // Two missions' pictures, both hidden until the briefing shows one.
    void open(std::int32_t level)
    {
        // Set before the load, so the component finds the mission number when it starts.
        t.constants().level = level;
        t.load({{"objects",
                 {{{"name", "Briefing"},
                   {"components", {{{"type", "ShowObjectiveImage"}, {"levelObjectiveImages", {"Pictures/One", "Pictures/Two"}}}}}},
                  {{"name", "Pictures"},
                   {"children", {{{"name", "One"}, {"active", false}}, {{"name", "Two"}, {"active", false}}}}}}}});
        t.frames(1);
    }

    bool shown(const std::string& picture) { return t.object("Pictures/" + picture).activeSelf(); }

    testing_support::TestEngine t;
};

TEST_F(ShowObjectiveImageTest, ShowsThePictureOfTheMissionBeingPlayed)
{
    eng::LogCapture log;
    open(2);
    EXPECT_FALSE(shown("One"));
    EXPECT_TRUE(shown("Two"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ShowObjectiveImageTest, AMissionWithoutAPictureIsOneErrorLine)
{
    // 0 and 3 lie just outside the two pictures. The smallest value tests the step from mission
    // number to list index, since taking 1 from it would overflow.
    for (const std::int32_t level :
         {0, 3, -1, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
        SCOPED_TRACE(level);
        // A fresh capture in each pass keeps the count to this mission's lines.
        eng::LogCapture log;
        open(level);
        EXPECT_FALSE(shown("One"));
        EXPECT_FALSE(shown("Two"));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Error);
        EXPECT_NE(log.lines()[0].text.find("object 'Briefing': ShowObjectiveImage: levelObjectiveImages has no picture "
                                           "for mission " + std::to_string(level) + " (it holds 2)"),
                  std::string::npos)
            << log.lines()[0].text;
    }
}

} // namespace
