/*
 * Takes the shooting mission through its screens: briefing, play, pause, result and the way out to
 * the next scene. Instead of shooting, the tests raise the events of EventManager, let time run,
 * and check the screens, time scale, pointer capture, clock and stored progress. startMission
 * leaves the mission frozen at its briefing and play closes that briefing, so the two are called
 * in this order. Stored values, Constants and the static events outlast a scene load, so tests
 * that loop over cases reload the mission and reset what would carry over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/state/PlayerSettings.h"
#include "tests/game/mission/MissionFlowFixture.h"

namespace {

using mission_test::MissionFlowFixture;
using sniper::Constants;
using sniper::EventManager;
namespace controls = mission_test::controls;
namespace screens = mission_test::screens;

class MissionFlowTest : public MissionFlowFixture {
protected:
    // What the briefing says the mission is: the shared objective line, or
    // the mission page's own.
    std::string shownObjective()
    {
        // The two sources are joined, not chosen between, so a mission that showed both lines at
        // once would give a longer text and fail the comparison.
        std::string out = text("MissionCanvas/ObjectiveDialogue/Panel/ObjectiveText");
        for (int m = 1; m <= 10; ++m) {
            const std::string page = "MissionCanvas/ObjectiveDialogue/Panel/Pages/Mission" + std::to_string(m);
            // A page need not have an Objective of its own, and findPath then gives null; pages
            // that are hidden are skipped too.
            if (eng::GameObject* own = t.scene().findPath(page + "/Objective"); own && own->activeInHierarchy()) {
                out += own->getComponent<eng::Text>()->text;
            }
        }
        return out;
    }

    // The ad manager's ShowInterstitial asks its interstitial whether it is ready.
    bool interstitialAskedFor()
    {
        // Looks in the recorded ad calls for one that begins with "interstitial" and contains
        // ".isLoaded()". It finds old calls as well, so callers clear the record first.
        return std::any_of(ads.calls().begin(), ads.calls().end(), [](const std::string& call) {
            return call.rfind("interstitial", 0) == 0 && call.find(".isLoaded()") != std::string::npos;
        });
    }

    // Counts from the scene's load, so the half second that runs before the briefing freezes is
    // part of it.
    double gameTime() { return t.engine().time().timeSinceLevelLoad; }
};

struct Briefing {
    int level;
    const char* timeLine;
    // One second less than the time line, because the clock has already ticked once when the
    // briefing freezes it: "1:00 min." goes with "0 : 59".
    const char* clockAtBriefing;
    const char* kills;
    // Made and demanded; the count alone where none are demanded, as in the hunts.
    const char* headShots;
    // Compared letter for letter with the scene's text, so the wording here must follow the scene
    // exactly.
    const char* objective;
};

TEST_F(MissionFlowTest, EachMissionIsBriefedWithItsPictureObjectiveAndTime)
{
    const Briefing table[] = {
        {1, "0:20 min.", "0 : 19", "0/1", "0", "KILL 1 ARMORED SOLDIER BEFORE HE REACH HIS CAR"},
        {2, "0:40 min.", "0 : 39", "0/2", "0/2", "KILL 2 SOLDIER WITH ATLEAST ONE HEAD SHOT"},
        {3, "0:25 min.", "0 : 24", "0/1", "0/1", "KILL THE CRIMINAL PILOT BEFORE HE MAKE A FLY"},
        {4, "1:00 min.", "0 : 59", "0/4", "0", "KILL THE CRIMINALS FRIENDS"},
        {5, "0:20 min.", "0 : 19", "0/1", "0/1", "KILL THE CRIMINAL AND SAVE THE HOSTAGE"},
        {6, "0:20 min.", "0 : 19", "0/1", "0/1", "KILL THE GANG LEADER WITH A HEAD SHOT"},
        {7, "0:30 min.", "0 : 29", "0/3", "0", "HUNT THE 2 DEER AND THE FOX"},
        {8, "0:45 min.", "0 : 44", "0/4", "0", "HUNT THE LION, THE CHEETAH, THE HIPPO AND THE GORILLA"},
        {9, "0:20 min.", "0 : 19", "0/3", "0", "HUNT THE 2 WOLVES AND THE BEAR"},
        {10, "0:30 min.", "0 : 29", "0/1", "0/1", "KILL THE KIDNAPPER WITH A HEAD SHOT AND SAVE THE HOSTAGE"},
    };
    for (const Briefing& row : table) {
        SCOPED_TRACE("mission " + std::to_string(row.level));
        startMission(row.level);
        EXPECT_TRUE(shown(screens::kObjective));
        EXPECT_EQ(text("MissionCanvas/ObjectiveDialogue/Panel/TimeText"), row.timeLine);
        EXPECT_EQ(shownObjective(), row.objective);
        // Exactly one of the ten pages may show, the mission's own.
        for (int m = 1; m <= 10; ++m) {
            EXPECT_EQ(shown("MissionCanvas/ObjectiveDialogue/Panel/Pages/Mission" + std::to_string(m)), m == row.level)
                << "page " << m;
        }
        EXPECT_EQ(clock(), row.clockAtBriefing);
        EXPECT_EQ(text("MissionCanvas/Hud/MissionLine/KillCounter"), row.kills);
        EXPECT_EQ(text("MissionCanvas/Hud/MissionLine/HeadShots"), row.headShots);
    }
    // Mission 10 is still loaded from the last row, and it asks for one kill and one head shot.
    // Raising both counters by hand must turn "0/1" into "1/1" a frame later; another last row
    // would need other texts here.
    t.constants().killCounter = 1;
    t.constants().headShotCounter = 1;
    t.frames(1);
    EXPECT_EQ(text("MissionCanvas/Hud/MissionLine/KillCounter"), "1/1");
    EXPECT_EQ(text("MissionCanvas/Hud/MissionLine/HeadShots"), "1/1");
}

TEST_F(MissionFlowTest, TheBriefingHoldsTheMissionFrozenUntilOK)
{
    startMission(7);
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
    EXPECT_FALSE(pointerCaptured());
    // Cancel opens the pause screen during play, so it is tried here to show that the briefing
    // blocks it.
    press("Cancel"); // no pause over the briefing
    t.runFor(3.0f);
    EXPECT_FALSE(shown(screens::kPause));
    EXPECT_EQ(clock(), "0 : 29");

    press("Submit");
    EXPECT_FALSE(shown(screens::kObjective));
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(pointerCaptured());
    // The clock picks up from the frozen 29, and two seconds of play bring it to 27.
    t.runFor(2.0f);
    EXPECT_EQ(clock(), "0 : 27");
}

// A quick player, or a touch on a phone, closes the briefing before the
// clock's half-second stop comes due: the mission must run, not freeze.
TEST_F(MissionFlowTest, OKBeforeTheClockStopsLeavesTheMissionRunning)
{
    t.constants().level = 1;
    open("GamePlay");
    // Two frames are enough for the briefing to open, but far from the 30 or so that pass before
    // the stop comes due.
    t.frames(2);
    ASSERT_TRUE(shown(screens::kObjective));
    tap(controls::kOK);
    // Runs well past the moment of the stop, so a stop that was still pending would show as time
    // scale 0.
    t.runFor(2.0f);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(shown(screens::kPause));
}

// One way into the pause and one way out of it, so that controls and keys go through the same
// checks.
struct PauseWay {
    const char* what;
    std::function<void()> pause;
    std::function<void()> resume;
};

TEST_F(MissionFlowTest, PauseStopsTheClockAndResumeRunsIt)
{
    const PauseWay ways[] = {
        {"the pause control, then Resume", [this] { tap(controls::kPause); },
         [this] { tap(controls::kResume); }},
        {"Cancel, then Cancel", [this] { press("Cancel"); }, [this] { press("Cancel"); }},
        {"Cancel, then Submit on Resume", [this] { press("Cancel"); }, [this] { press("Submit"); }},
    };
    for (const PauseWay& way : ways) {
        SCOPED_TRACE(way.what);
        startMission(1);
        play(2.0f);
        // Drops the calls made while the mission started, so the interstitial check sees only what
        // this pause asked for.
        ads.clearCalls();
        way.pause();
        EXPECT_TRUE(shown(screens::kPause));
        EXPECT_FLOAT_EQ(timeScale(), 0.0f);
        EXPECT_FALSE(pointerCaptured());
        EXPECT_TRUE(interstitialAskedFor());
        const std::string paused = clock();
        t.runFor(5.0f);
        EXPECT_EQ(clock(), paused);

        way.resume();
        EXPECT_FALSE(shown(screens::kPause));
        EXPECT_FLOAT_EQ(timeScale(), 1.0f);
        // The pointer is captured again by the frame after the resume, not necessarily by the
        // resume itself.
        t.frames(1);
        EXPECT_TRUE(pointerCaptured());
        t.runFor(2.0f);
        EXPECT_NE(clock(), paused);
    }
}

TEST_F(MissionFlowTest, TheClockRunsOutAtAbout19SecondsWithTheTimeUpScreen)
{
    // Mission 1 asks for no head shot and mission 5 for one, so both kinds are seen running out of
    // time.
    for (const int level : {1, 5}) {
        SCOPED_TRACE("mission " + std::to_string(level));
        startMission(level);
        play();
        // If the clock never ran out, the loop would end at 30 seconds of game time and the check
        // for 19 would fail.
        while (!t.constants().timeUp && gameTime() < 30.0) {
            t.frames(1);
        }
        // The tolerance of 0.05 seconds is three frames at 60 a second.
        EXPECT_NEAR(gameTime(), 19.0, 0.05);
        EXPECT_EQ(clock(), "0 : 0");
        EXPECT_TRUE(t.constants().GameFailed);
        // Together with the 0.2 seconds below this brackets the delay: the screen must be absent
        // at 1.9 seconds and present at 2.1.
        t.runFor(1.9f);
        EXPECT_FALSE(shown(screens::kTimeUp));
        t.runFor(0.2f);
        EXPECT_TRUE(shown(screens::kTimeUp));
        // No head shot was made in mission 5, but the clock, not the shot, failed it.
        EXPECT_FALSE(shown(screens::kFailed));
        EXPECT_FALSE(shown(screens::kMissedHeadShot));
        EXPECT_FLOAT_EQ(timeScale(), 0.0f);
        EXPECT_FALSE(pointerCaptured());
    }
}

TEST_F(MissionFlowTest, ACompletionShowsItsScreenFourSecondsLaterPaysAndUnlocksOnce)
{
    // As the level selection leaves a fresh install.
    stored().setInt("LastLevelUnLock", 1);
    stored().setInt("Level0", 1);
    startMission(1);
    play(1.0f);
    // Two bullets finishing the last target, one of them a little later.
    EventManager::GameCompleted.raise();
    // Repeated raises must count as one win. The one a second later must not restart the delay
    // either, or the screen would come at five seconds and miss the check below.
    EventManager::GameCompleted.raise();
    t.runFor(1.0f);
    EventManager::GameCompleted.raise();
    EXPECT_TRUE(t.constants().GameCompleted);
    const std::string decided = clock();

    // Pausing holds the screen back.
    tap(controls::kPause);
    // These five seconds pass at time scale 0 and must not count towards the screen's delay.
    t.runFor(5.0f);
    EXPECT_FALSE(shown(screens::kCompleted));
    tap(controls::kResume);
    // One second had passed before the pause, so this makes 3.9 seconds of play and the next step
    // 4.1, on either side of the four-second delay.
    t.runFor(2.9f);
    EXPECT_FALSE(shown(screens::kCompleted));
    t.runFor(0.2f);
    EXPECT_TRUE(shown(screens::kCompleted));
    EXPECT_EQ(clock(), decided) << "the clock stops on the result";
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
    EXPECT_FALSE(pointerCaptured());
    // Leaves time for a second payment to arrive, if one of the repeated raises had started it.
    t.runFor(6.0f);
    // 500 is the pay for one win; three raises paid separately would give 1500.
    EXPECT_EQ(stored().getInt("totalCoins"), 500);
    EXPECT_EQ(stored().getInt("LastLevelUnLock"), 2);
    // These keys count from zero: "Level0" stands for mission 1, so winning mission 1 writes
    // "Level1" for mission 2.
    EXPECT_EQ(stored().getInt("Level1"), 1);

    press("Submit"); // Next
    EXPECT_EQ(sceneName(), "LevelSelection");
}

TEST_F(MissionFlowTest, WinningAnEarlierMissionAgainPaysButUnlocksNothing)
{
    stored().setInt("LastLevelUnLock", 5);
    stored().setInt("totalCoins", 120);
    startMission(3);
    play();
    EventManager::GameCompleted.raise();
    t.runFor(4.5f);
    EXPECT_TRUE(shown(screens::kCompleted));
    // The stored 120 plus the usual 500.
    EXPECT_EQ(stored().getInt("totalCoins"), 620);
    EXPECT_EQ(stored().getInt("LastLevelUnLock"), 5);
    // Winning mission 3 for the first time would write "Level3" for mission 4. With missions up to
    // 5 open already, the key must stay unwritten.
    EXPECT_FALSE(stored().hasKey("Level3"));
}

struct Failure {
    int level;
    int headShots;
    // Whether the missed head shot text is to appear beside the failure screen.
    bool missedMessage;
};

TEST_F(MissionFlowTest, AFailureShowsItsScreenTwoSecondsLaterWithTheMissedHeadShotWhereOneWasDemanded)
{
    // The message needs a mission that demands head shots and a player who made none. Mission 2
    // demands two, yet in its last row a single one is enough to keep the message away.
    const Failure table[] = {{2, 0, true}, {3, 0, true}, {5, 0, true}, {4, 0, false}, {1, 0, false}, {2, 1, false}};
    for (const Failure& row : table) {
        SCOPED_TRACE("mission " + std::to_string(row.level) + ", head shots " + std::to_string(row.headShots));
        startMission(row.level);
        play(1.0f);
        // Set after the mission has started, because the set-up puts the counter back to 0.
        t.constants().headShotCounter = row.headShots;
        EventManager::GameFailed.raise();
        t.runFor(1.9f);
        EXPECT_FALSE(shown(screens::kFailed));
        t.runFor(0.2f);
        EXPECT_TRUE(shown(screens::kFailed));
        EXPECT_FALSE(shown(screens::kTimeUp));
        EXPECT_EQ(shown(screens::kMissedHeadShot), row.missedMessage);
        EXPECT_FLOAT_EQ(timeScale(), 0.0f);
    }
    // None of the six failures pays anything, so the coin key is never even created.
    EXPECT_FALSE(stored().hasKey("totalCoins"));
}

struct BothResults {
    const char* what;
    // Each wait is counted from the raise before it, not from the start of play. The events are
    // held by address so that a raise reaches the handlers the scene has registered.
    std::vector<std::pair<float, sniper::Event*>> raises; // seconds of play before each raise
    bool completed;
};

TEST_F(MissionFlowTest, WhicheverResultsDelayEndsFirstDecidesTheScreen)
{
    // A failure comes due 2 seconds after its raise and a completion 4 seconds after. In the first
    // case the failure is due at 1.5 + 2 = 3.5, ahead of the completion at 4; in the second it is
    // due at 2.5 + 2 = 4.5, too late to matter.
    const BothResults cases[] = {
        {"a failure 1.5 s after a completion wins", {{0.0f, &EventManager::GameCompleted}, {1.5f, &EventManager::GameFailed}},
         false},
        {"a failure 2.5 s after a completion changes nothing",
         {{0.0f, &EventManager::GameCompleted}, {2.5f, &EventManager::GameFailed}}, true},
        {"a failure before a completion wins", {{0.0f, &EventManager::GameFailed}, {0.5f, &EventManager::GameCompleted}},
         false},
        {"a kill without head shot in mission 5 raises all three at once",
         {{0.0f, &EventManager::GameCompleted}, {0.0f, &EventManager::MissHeadShot}, {0.0f, &EventManager::GameFailed}},
         false},
    };
    for (const BothResults& c : cases) {
        SCOPED_TRACE(c.what);
        // Stored coins carry over from case to case, so they go back to 0 to make each payment
        // visible.
        stored().setInt("totalCoins", 0);
        // Mission 5 demands a head shot and none is made here, so a failure must bring the missed
        // head shot text with it.
        startMission(5);
        play();
        for (const auto& [after, event] : c.raises) {
            t.runFor(after);
            event->raise();
        }
        // Outlasts both delays, so the losing result has had its chance to show, yet ends before
        // the mission's clock runs out at about 19 seconds.
        t.runFor(10.0f);
        EXPECT_EQ(shown(screens::kCompleted), c.completed);
        EXPECT_EQ(shown(screens::kFailed), !c.completed);
        EXPECT_EQ(shown(screens::kMissedHeadShot), !c.completed);
        EXPECT_EQ(stored().getInt("totalCoins"), c.completed ? 500 : 0);
    }
}

// One way out of a mission: how to get to the screen, the control to tap there, and the scene it
// must load.
struct Leaving {
    const char* what;
    std::function<void()> reach; // opens the screen with the control
    std::string control;
    std::string scene;
};

TEST_F(MissionFlowTest, RestartNextAndHomeLoadTheirScenesUnfrozen)
{
    // 2.5 seconds is just over the failure's delay of two, and the 4.5 used for a completion just
    // over its four, so the screen is open when its control is tapped.
    const auto fail = [this] {
        EventManager::GameFailed.raise();
        t.runFor(2.5f);
    };
    const auto complete = [this] {
        EventManager::GameCompleted.raise();
        t.runFor(4.5f);
    };
    const auto pause = [this] { tap(controls::kPause); };
    const Leaving cases[] = {
        {"Restart after a failure", fail, controls::kFailedRestart, "GamePlay"},
        {"Home after a failure", fail, controls::kFailedHome, "MainMenu"},
        {"Next after a completion", complete, controls::kNext, "LevelSelection"},
        {"Restart after a completion", complete, controls::kCompletedRestart, "GamePlay"},
        {"Home after a completion", complete, controls::kCompletedHome, "MainMenu"},
        {"Restart from the pause screen", pause, controls::kPauseRestart, "GamePlay"},
        {"Home from the pause screen", pause, controls::kPauseHome, "MainMenu"},
    };
    const std::vector<const sniper::Event*> events = {&EventManager::GamePaused, &EventManager::GameFailed,
                                                      &EventManager::GameCompleted, &EventManager::OK,
                                                      &EventManager::MissHeadShot};
    // Takes the number of handlers on each event, in the order of the list, so that two moments
    // can be compared as a whole.
    const auto handlers = [&events] {
        std::vector<std::size_t> counts;
        for (const sniper::Event* event : events) {
            counts.push_back(event->size());
        }
        return counts;
    };
    startMission(2);
    // The baseline after a single mission load. The comparison at the end finds handlers that a
    // left scene failed to remove.
    const std::vector<std::size_t> once = handlers();
    for (const Leaving& c : cases) {
        SCOPED_TRACE(c.what);
        // Constants outlives the scene loads, so this flag is put back to make each case start
        // alike.
        t.constants().once = false;
        startMission(2);
        play(1.0f);
        c.reach();
        // Without a frozen game at this point, the time scale of 1 checked after the tap would
        // prove nothing.
        ASSERT_FLOAT_EQ(timeScale(), 0.0f);
        tapAndFrame(c.control);
        t.frames(1); // the new scene's starts
        EXPECT_EQ(sceneName(), c.scene);
        EXPECT_FLOAT_EQ(timeScale(), 1.0f);
        EXPECT_FALSE(pointerCaptured());
        if (c.scene == "MainMenu") {
            EXPECT_TRUE(adsCalled("video.isReady()"));
            t.runFor(3.5f);
            EXPECT_FALSE(shown("Canvas/Splash")) << "the splash waits on game time";
        }
        if (c.scene == "GamePlay") {
            // A restart goes back to the briefing with the kills cleared, not straight into play.
            EXPECT_TRUE(shown(screens::kObjective));
            EXPECT_EQ(t.constants().killCounter, 0);
        }
    }
    // However often the mission was left and entered, each screen event has
    // the handlers of one mission scene, and no more.
    startMission(2);
    EXPECT_EQ(handlers(), once);
    // Comparing with the baseline alone would miss a handler registered twice by the very first
    // load, so one count is also checked outright.
    EXPECT_EQ(EventManager::GamePaused.size(), 1u);
}

TEST_F(MissionFlowTest, RateUsOpensTheStorePage)
{
    startMission(1);
    play(1.0f);
    tap(controls::kPause);
    tap(controls::kRateUs);
    ASSERT_EQ(opened.size(), 1u);
    // Only this part of the address is checked, so the test does not depend on the app's id.
    EXPECT_NE(opened[0].find("details?id="), std::string::npos);
}

// An event, the picture it brings up, and the seconds that picture stays.
struct Message {
    sniper::Event* event;
    std::string picture;
    float seconds;
};

TEST_F(MissionFlowTest, HeadShotAndAlertPicturesShowForTheirTime)
{
    const Message messages[] = {{&EventManager::HeadShotFire, screens::kHeadShot, 2.0f},
                                {&EventManager::AlertMessageShow, screens::kAlert, 4.0f}};
    for (const Message& m : messages) {
        SCOPED_TRACE(m.picture);
        startMission(8);
        play();
        EXPECT_FALSE(shown(m.picture));
        m.event->raise();
        // Stops 0.1 seconds before the picture's time is up; the 0.2 seconds below end 0.1 after
        // it, so a picture that goes too early or too late fails.
        t.runFor(m.seconds - 0.1f);
        EXPECT_TRUE(shown(m.picture));
        t.runFor(0.2f);
        EXPECT_FALSE(shown(m.picture));
    }
    // Taken as a starting point because the head shot in the loop may have vibrated already.
    // Mission 8 is still loaded, so its handlers answer the raises below.
    const int vibrations = t.engine().input().vibrations();
    EventManager::HeadShotFire.raise();
    EXPECT_EQ(t.engine().input().vibrations(), vibrations + 1);
    // A player who turned vibration off feels nothing.
    sniper::PlayerSettings(stored()).set(sniper::Setting::Vibration, 0);
    EventManager::HeadShotFire.raise();
    EXPECT_EQ(t.engine().input().vibrations(), vibrations + 1);
}

} // namespace
