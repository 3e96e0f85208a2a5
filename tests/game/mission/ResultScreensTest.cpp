/*
 * Ends missions by raising the game's events directly, then checks where the result screens lead.
 * A mission is started and played for a second, its outcome is raised, and 4.5 seconds pass for
 * the screen to come up. A key or button then has to open the expected scene.
 */
#include <functional>
#include <string>

#include "game/frontend/LevelSelection.h"
#include "tests/game/mission/MissionFlowFixture.h"

namespace mission_test {
namespace {

using sniper::Constants;
using sniper::EventManager;

class ResultScreensTest : public MissionFlowFixture {};

// Escape and a phone's back key (both "Cancel") choose Home on every result screen.
TEST_F(ResultScreensTest, TheBackKeysChooseHome)
{
    struct Case {
        const char* what;
        std::function<void()> reach;
        std::string screen;
    };
    // Failed and time up share one event; the timeUp flag, set before the raise, decides which
    // screen comes.
    const Case cases[] = {
        {"failed", [] { EventManager::GameFailed.raise(); }, screens::kFailed},
        {"time up", [this] { t.constants().timeUp = true; EventManager::GameFailed.raise(); }, screens::kTimeUp},
        {"completed", [] { EventManager::GameCompleted.raise(); }, screens::kCompleted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startMission(2);
        play(1.0f);
        c.reach();
        t.runFor(4.5f);
        ASSERT_TRUE(t.object(c.screen).activeInHierarchy());
        press("Cancel");
        t.frames(1);
        EXPECT_EQ(sceneName(), "MainMenu");
    }
}

TEST_F(ResultScreensTest, NextOpensTheLevelSelectionOnTheNextMissionsCard)
{
    // Mission 3 is the last one unlocked, so winning it has to unlock mission 4.
    t.engine().settings().setInt(t.constants().LastLevelUnLock, 3);
    startMission(3);
    play(1.0f);
    EventManager::GameCompleted.raise();
    t.runFor(4.5f);
    tapAndFrame(controls::kNext);
    t.frames(1);
    ASSERT_EQ(sceneName(), "LevelSelection");
    auto* selection = t.scene().findComponents<sniper::LevelSelection>().front();
    EXPECT_EQ(selection->i, 3) << "mission 4's card, the one just unlocked";
    // Cards count from 0 and missions from 1, so 3 here is still the mission just played.
    EXPECT_EQ(t.constants().level, 3);
    EXPECT_TRUE(selection->levels[3]->activeSelf());
    EXPECT_TRUE(t.object("Canvas/PlayButton").activeSelf()) << "the new mission can be played at once";

    // Coming back from the main menu starts at the first card, as before.
    open("MainMenu");
    open("LevelSelection");
    EXPECT_EQ(t.scene().findComponents<sniper::LevelSelection>().front()->i, 0);
}

} // namespace
} // namespace mission_test
