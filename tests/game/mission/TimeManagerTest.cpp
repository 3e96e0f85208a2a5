/*
 * Runs the mission clock in a scene with two texts and watches the texts, the timeUp flag and the
 * GameFailed event. One test checks where the time limit comes from and how it is written, the
 * other that the clock stands still once the mission is decided. Opening a scene also runs one
 * frame, so the clock has already begun to count when a test first reads it.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/state/Constants.h"
#include "game/state/EventManager.h"
#include "platform/engine.h"
#include "platform/engine/ui.h"
#include "tests/support/TestEngine.h"

namespace {

using sniper::Constants;
using sniper::EventManager;

// The clock with its two texts, and a counter of the failures it raises.
class TimeManagerTest : public ::testing::Test {
protected:
    void SetUp() override { EventManager::GameFailed.subscribe<&TimeManagerTest::failed>(this); }
    void TearDown() override
    {
        // The event is static and outlives the fixture, so a subscription left behind would call a
        // destroyed object.
        EventManager::GameFailed.unsubscribe<&TimeManagerTest::failed>(this);
    }
    void failed() { ++failures; }

    void open(int level, float levelTime)
    {
        t.constants().level = level;
        t.load({{"objects",
                 {{{"name", "Clock"}, {"components", {{{"type", "Text"}}}}},
                  {{"name", "TimeLine"}, {"components", {{{"type", "Text"}}}}},
                  {{"name", "Timer"},
                   {"components",
                    {{{"type", "TimeManager"},
                      {"levelTime", levelTime},
                      {"timerText", "Clock"},
                      {"timeTextObjectiveDialogue", "TimeLine"}}}}}}}});
        t.frames(1);
    }
    std::string text(const std::string& path) { return t.object(path).getComponent<eng::Text>()->text; }

    testing_support::TestEngine t;
    int failures = 0;
};

struct Limit {
    int level;
    float levelTime; // the level data's
    const char* timeLine;
    const char* firstClock;
    bool failsAtOnce;
};

TEST_F(TimeManagerTest, TheLimitComesFromTheMissionOrElseFromTheLevelData)
{
    // Mission 4 uses its own 60 seconds and ignores the 999. Missions 12 and 0 have no row, so the
    // level data counts: 65 reads 1:5 and, a frame later, 1 : 4, while 20.5 still reads 20 after
    // that frame.
    const Limit table[] = {
        {4, 999.0f, "1:00 min.", "0 : 59", false},
        {12, 65.0f, "1:5 min.", "1 : 4", false},
        {12, 0.0f, "0:00 min.", "0 : 0", true},
        {0, 20.5f, "0:20 min.", "0 : 20", false},
    };
    for (const Limit& row : table) {
        SCOPED_TRACE("mission " + std::to_string(row.level) + ", level time " + std::to_string(row.levelTime));
        failures = 0;
        open(row.level, row.levelTime);
        EXPECT_EQ(text("TimeLine"), row.timeLine);
        EXPECT_EQ(text("Clock"), row.firstClock);
        EXPECT_EQ(t.constants().timeUp, row.failsAtOnce);
        EXPECT_EQ(failures, row.failsAtOnce ? 1 : 0);
    }
}

TEST_F(TimeManagerTest, TheClockStopsForGoodOnceTheMissionIsDecidedOrTheFinalShotFlies)
{
    bool* const flags[] = {&t.constants().GameFailed, &t.constants().GameCompleted, &t.constants().headShotDetect};
    for (bool* flag : flags) {
        failures = 0;
        open(1, 0.0f);
        // Mission 1 allows 20 seconds. Less the first frame and these 16.5 seconds, about 3.48
        // remain, shown as 3. The 10 seconds that follow the flag would run the clock out if it
        // still moved.
        t.runFor(16.5f);
        ASSERT_EQ(text("Clock"), "0 : 3");
        *flag = true;
        t.runFor(10.0f);
        EXPECT_EQ(text("Clock"), "0 : 3");
        EXPECT_EQ(failures, 0);
        EXPECT_FALSE(t.constants().timeUp);
    }
}

} // namespace
