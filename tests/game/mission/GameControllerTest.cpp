/*
 * Loads the real GamePlay scene and checks what starting a mission sets up: the targets in
 * Constants, the player's place and view, the one active mission group, and the moment time stops
 * for the briefing. The mission is chosen by writing its number to Constants before the load, and
 * the set-up runs in the first frame after it, so a frame must pass before anything is read.
 * Constants keeps its values from one load to the next, which the tests use to tell reset values
 * from kept ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "game/state/Constants.h"
#include "platform/engine.h"
#include "platform/fps_kit.h"
#include "tests/support/TestEngine.h"

namespace {

using sniper::Constants;

// One expected row: {7, 3, 1} means that mission 7 asks for three kills, one of them by head shot.
struct Targets {
    int level;
    int totalEnemies;
    int requiredHeadShots;
};

// The real mission scene, so a broken GamePlay.json fails here.
class GameControllerTest : public ::testing::Test {
protected:

    // Runs no frame itself, so right after it the targets are still those of the mission before;
    // callers step a frame first.
    void startMission(int level)
    {
        t.constants().level = level;
        t.engine().loadSceneNow("GamePlay");
    }

    // 1234 is the random seed, fixed so that each run plays out alike.
    testing_support::TestEngine t{std::string(SNIPER_SOURCE_DIR) + "/scenes", 1234, true};
};

TEST_F(GameControllerTest, EachMissionGetsItsTargetsStartAndGroup)
{
    const Targets table[] = {{1, 1, 0}, {2, 2, 2}, {3, 1, 1}, {4, 4, 0}, {5, 1, 1},
                             {6, 1, 1}, {7, 3, 1}, {8, 4, 1}, {9, 3, 0}, {10, 1, 1}};
    for (const auto& row : table) {
        // Both counters are given leftover values, so the zeros checked below can only come from
        // the mission's own reset.
        t.constants().killCounter = 3;
        t.constants().headShotCounter = 2;
        startMission(row.level);
        t.frames(1);
        SCOPED_TRACE("mission " + std::to_string(row.level));
        EXPECT_EQ(t.constants().totalEnemies, row.totalEnemies);
        EXPECT_EQ(t.constants().requiredHeadShots, row.requiredHeadShots);
        EXPECT_EQ(t.constants().killCounter, 0);
        EXPECT_EQ(t.constants().headShotCounter, 0);

        const eng::GameObject& start = t.object("StartPoints/Start" + std::to_string(row.level));
        const eng::GameObject& player = t.object("FPS Player");
        const eng::GameObject& camera = t.object("FPS Player/Camera Root"); // carries the look
        // The body settles on whatever is below it during the frame's physics steps.
        EXPECT_LT(glm::length(player.transform().position() - start.transform().position()), 0.05f);
        EXPECT_LT(glm::length(eng::eulerFromQuat(camera.transform().rotation()) -
                              eng::eulerFromQuat(start.transform().rotation())), 0.01f);
        // Goes through all ten groups, so a group left active beside the right one fails as well.
        for (int m = 1; m <= 10; ++m) {
            EXPECT_EQ(t.object("Missions/Mission" + std::to_string(m)).activeSelf(), m == row.level) << m;
        }
        EXPECT_TRUE(camera.getComponent<eng::SmoothMouseLook>()->enabled());
    }
}

TEST_F(GameControllerTest, TheClockStopsHalfASecondOfGameTimeLater)
{
    startMission(2);
    t.frames(1); // the set-up runs as the first frame starts
    // The half second is counted from the set-up frame: after 29 more frames at 60 a second time
    // still runs, and the 30th stops it.
    t.frames(29);
    EXPECT_FLOAT_EQ(t.engine().time().timeScale, 1.0f);
    t.frames(1);
    EXPECT_FLOAT_EQ(t.engine().time().timeScale, 0.0f);
}

TEST_F(GameControllerTest, AMissionEnteredFrozenStillRunsItsFirstHalfSecond)
{
    // A restart from a result screen arrives at time scale 0; the player's
    // start-up sets it back to 1 and the stop comes half a second later.
    t.engine().setTimeScale(0.0f);
    startMission(3);
    t.frames(1);
    EXPECT_FLOAT_EQ(t.engine().time().timeScale, 1.0f);
    t.frames(29);
    EXPECT_FLOAT_EQ(t.engine().time().timeScale, 1.0f);
    t.frames(1);
    EXPECT_FLOAT_EQ(t.engine().time().timeScale, 0.0f);
}

TEST_F(GameControllerTest, AMissionNumberOutsideTheTableKeepsTargetsAndSaysWhatIsMissing)
{
    // Mission 4 is started first to leave known targets, 4 kills and 0 head shots, which mission
    // 11 must then leave alone.
    startMission(4);
    t.frames(1);
    // Capturing starts after mission 4 has loaded, so the lines belong to mission 11 alone.
    eng::LogCapture log;
    startMission(11);
    t.frames(1);
    EXPECT_EQ(t.constants().totalEnemies, 4);
    EXPECT_EQ(t.constants().requiredHeadShots, 0);
    std::vector<eng::LogCapture::Line> errors;
    std::copy_if(log.lines().begin(), log.lines().end(), std::back_inserter(errors),
                 [](const auto& line) { return line.level == eng::LogLevel::Error; });
    // One error is expected for each thing mission 11 lacks, in this order: targets, start point,
    // group and objective picture. The assert also guards the indexing below.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].text.find("GamePlay.json: object 'GameManager': GameController: mission 11 is none of the "
                                  "missions 1 to 10: the previous targets stay"),
              std::string::npos)
        << errors[0].text;
    EXPECT_NE(errors[1].text.find("GamePlay.json: object 'GameManager': GameController: playerPosiotns has no "
                                  "entry for mission 11 (it holds 10)"),
              std::string::npos)
        << errors[1].text;
    EXPECT_NE(errors[2].text.find("levelAnimies has no entry for mission 11"), std::string::npos);
    EXPECT_NE(errors[3].text.find("object 'MissionCanvas/Manager': ShowObjectiveImage: levelObjectiveImages has "
                                  "no picture for mission 11 (it holds 10)"),
              std::string::npos)
        << errors[3].text;
    // With the frame above, these 30 frames reach the half-second stop, which must come in spite
    // of the errors.
    t.frames(30);
    EXPECT_FLOAT_EQ(t.engine().time().timeScale, 0.0f) << "the remaining steps still run";
}

} // namespace
