#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/StateDump.h"
#include "tests/game/mission/MissionFlowFixture.h"

namespace {

using mission_test::MissionFlowFixture;
using sniper::EventManager;
namespace controls = mission_test::controls;

// The dump of the real mission scene, as bots, the browser test and bug reports read it.
class StateDumpTest : public MissionFlowFixture {
protected:
    nlohmann::json dump() { return app::dumpState(t.engine()); }
    std::string result() { return dump()["mission"]["result"]; }

    std::vector<std::string> listedPaths()
    {
        std::vector<std::string> paths;
        const nlohmann::json state = dump();
        for (const auto& c : state["controls"]) {
            paths.push_back(c["path"]);
        }
        return paths;
    }
    bool listed(const std::string& path)
    {
        const auto paths = listedPaths();
        return std::find(paths.begin(), paths.end(), path) != paths.end();
    }

    // Every listed control is reached by a finger at the centre of its rect,
    // which lies inside the window.
    void expectEachRectTapsItsControl()
    {
        auto* ui = t.engine().subsystem<eng::UiSystem>();
        const nlohmann::json listedNow = dump()["controls"];
        ASSERT_FALSE(listedNow.empty());
        for (const auto& c : listedNow) {
            SCOPED_TRACE(c.dump());
            ASSERT_TRUE(c["rect"].is_array());
            ASSERT_EQ(c["rect"].size(), 4u);
            const float x = c["rect"][0], y = c["rect"][1], width = c["rect"][2], height = c["rect"][3];
            EXPECT_GT(width, 0.0f);
            EXPECT_GT(height, 0.0f);
            const eng::Vec2 centre(x + width / 2, y + height / 2);
            EXPECT_TRUE(centre.x >= 0 && centre.x < 1280 && centre.y >= 0 && centre.y < 720);
            const eng::Widget* reached = ui->widgetAt(centre);
            ASSERT_NE(reached, nullptr);
            EXPECT_EQ(reached->gameObject().path(), c["path"].get<std::string>());
        }
    }
};

struct Decided {
    const char* what;
    int level;
    std::vector<std::pair<float, sniper::Event*>> raises; // seconds of play before each raise
    float then;                                           // seconds of play after the raises
    const char* result;
};

// The result is what the mission's screen says: the time-up screen, and the
// failure screen that a kill without head shot in mission 5 opens.
TEST_F(StateDumpTest, TheResultIsWhatTheScreenSays)
{
    const Decided cases[] = {
        {"the clock runs out", 1, {}, 25.0f, "timeUp"},
        {"a completion", 1, {{0.0f, &EventManager::GameCompleted}}, 5.0f, "completed"},
        {"a failure", 1, {{0.0f, &EventManager::GameFailed}}, 3.0f, "failed"},
        {"a kill without head shot in mission 5 raises all three at once",
         5,
         {{0.0f, &EventManager::GameCompleted}, {0.0f, &EventManager::MissHeadShot}, {0.0f, &EventManager::GameFailed}},
         3.0f,
         "failed"},
        {"a failure 2.5 s after a completion changes nothing",
         5,
         {{0.0f, &EventManager::GameCompleted}, {2.5f, &EventManager::GameFailed}},
         3.0f,
         "completed"},
    };
    for (const Decided& c : cases) {
        SCOPED_TRACE(c.what);
        startMission(c.level);
        play();
        EXPECT_EQ(result(), "none");
        for (const auto& [after, event] : c.raises) {
            t.runFor(after);
            event->raise();
        }
        t.runFor(c.then);
        EXPECT_FLOAT_EQ(timeScale(), 0.0f) << "a result screen is up";
        EXPECT_EQ(result(), c.result);
    }
}

TEST_F(StateDumpTest, ATimeUpIsReportedFromTheMomentTheClockRunsOut)
{
    startMission(1);
    play();
    while (!t.constants().timeUp && t.engine().time().timeSinceLevelLoad < 30.0) {
        t.frames(1);
    }
    ASSERT_TRUE(t.constants().GameFailed);
    EXPECT_EQ(result(), "timeUp") << "before its screen opens";
}

// Only what a finger can reach: a screen over the HUD takes its controls out of the list.
TEST_F(StateDumpTest, TheControlsAreThoseATapCanReachEachWithItsRect)
{
    startMission(1);
    EXPECT_FALSE(listed(controls::kPause)) << "under the briefing";
    EXPECT_TRUE(listed(controls::kOK));
    expectEachRectTapsItsControl();

    play(0.5f);
    EXPECT_TRUE(listed(controls::kPause));
    EXPECT_TRUE(listed("PlayerCanvas/FireButton"));
    expectEachRectTapsItsControl();

    EventManager::GameCompleted.raise();
    t.runFor(4.5f);
    const std::vector<std::string> expected = {controls::kNext, controls::kCompletedRestart, controls::kCompletedHome};
    auto paths = listedPaths();
    std::sort(paths.begin(), paths.end());
    auto sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(paths, sorted) << "the completion panel covers the HUD's controls";
    expectEachRectTapsItsControl();
}

// Before its first frame the loading picture still covers the screen.
TEST_F(StateDumpTest, AFrontEndScreenListsItsControlsOnceItsStartHasRun)
{
    t.engine().loadSceneNow("LevelSelection");
    EXPECT_EQ(listedPaths(), std::vector<std::string>{});
    t.frames(1);
    EXPECT_TRUE(listed("Canvas/BackButton"));
    expectEachRectTapsItsControl();
}

} // namespace
