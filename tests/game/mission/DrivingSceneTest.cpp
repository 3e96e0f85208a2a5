/*
 * Plays the driving game through its scenes: a test opens a scene by name, works its controls by
 * object path, lets frames pass, and reads back widgets, the mission's phase and the stored
 * values. The stored "levelno" links the scenes, so tests that open "Driving" directly write it
 * first. That scene starts behind a briefing at time scale 0, so a test that wants to drive must
 * first close the briefing with its OK button or with Submit.
 */
#include <gtest/gtest.h>

#include "platform/engine/input/InputEvent.h"
#include "platform/engine/backend/sdl/SdlInput.h"
#include "tests/game/mission/DrivingSceneFixture.h"

namespace {

using driving_test::kTypingSeconds;
using sniper::DrivingMission;

class DrivingSceneTest : public driving_test::DrivingSceneFixture {};

TEST_F(DrivingSceneTest, FromTheMenuToTheFirstMissionsListedLocks)
{
    open("MainMenu");
    tapAndFrame("Canvas/DriveButton");
    ASSERT_EQ(sceneName(), "DrivingSelection");
    // The tap has already brought up the new scene; a further frame passes before its locks are
    // read.
    t.frames(1);
    EXPECT_TRUE(shown("Canvas/Missions/Mission2/Lock"));
    EXPECT_FALSE(t.object("Canvas/Missions/Mission2").getComponent<eng::Button>()->interactable);
    EXPECT_FALSE(shown("Canvas/Missions/Mission1/Lock")) << "mission 1 is always open";

    tap("Canvas/VideoButton");
    EXPECT_TRUE(adsCalled("video.show(rewardedVideo)"));
    // Showing the video is not enough: the test itself delivers the Finished result, and the cash
    // line is read a frame later.
    EXPECT_EQ(ads.deliverRewardedResult(eng::ShowResult::Finished), 1);
    t.frames(1);
    EXPECT_EQ(t.object("Canvas/Cash/Amount").getComponent<eng::Text>()->text, "100");

    tapAndFrame("Canvas/Missions/Mission1");
    // The mission card stores its number, and the Driving scene takes its mission from that same
    // key.
    EXPECT_EQ(stored().getInt("levelno"), 1);
    EXPECT_EQ(sceneName(), "Driving");
}

TEST_F(DrivingSceneTest, AScriptedDrivePicksUpAndDropsOffThePassengerAndMovesOnToTheNextMission)
{
    stored().setInt("levelno", 1);
    // A starting sum other than zero shows that the reward is added: 250 before and 1750 after the
    // drop-off make mission 1 worth 1500.
    stored().setInt("cash", 250);
    open("Driving");
    ASSERT_TRUE(shown("DialogCanvas/Briefing"));
    EXPECT_EQ(t.object("DialogCanvas/Briefing/Panel/Cash/Amount").getComponent<eng::Text>()->text, "250");
    EXPECT_EQ(t.engine().time().timeScale, 0.0f) << "the briefing waits for the player";
    tap("DialogCanvas/Briefing/Panel/OkButton");
    t.frames(1);
    EXPECT_FALSE(shown("DialogCanvas/Briefing"));
    ASSERT_EQ(mission()->phase(), DrivingMission::Phase::ToPickUp);

    // 60 * 90 is 5400, ninety seconds at 60 frames a second. The assert ends the test here if the
    // spot is not reached, since the later phases depend on it.
    ASSERT_TRUE(driveToSpot(60 * 90)) << "reached the pick-up";
    // The way to it crosses a signalled junction: its stop line is seen and its light read.
    EXPECT_GE(log.count("stop now"), 1);
    // Each stop line message must be matched by one message about the light, whichever of the
    // three it is, so the check holds for any light and any number of junctions on the way.
    EXPECT_EQ(log.count("stop now"), log.count("ruk jao") + log.count("ready to go") + log.count("gooooooooo"));
    EXPECT_EQ(mission()->phase(), DrivingMission::Phase::Boarding);
    EXPECT_TRUE(shown("Passenger"));
    // Boarding takes time of its own. The phase must have moved on, and the passenger gone from
    // the roadside, within these 2.5 seconds.
    t.runFor(2.5f);
    ASSERT_EQ(mission()->phase(), DrivingMission::Phase::ToDropOff);
    EXPECT_FALSE(shown("Passenger")) << "aboard";

    ASSERT_TRUE(driveToSpot(60 * 90)) << "reached the drop-off";
    EXPECT_TRUE(shown("DialogCanvas/LevelComplete"));
    // Cash, next mission and unlock are read before Next is tapped, so they must be stored on
    // arrival and not by the button.
    EXPECT_EQ(stored().getInt("cash"), 1750);
    EXPECT_EQ(stored().getInt("levelno"), 2);
    EXPECT_EQ(stored().getInt("unlocklevelno"), 2);
    EXPECT_GT(mission()->timeLeft(), 0.0f);

    tapAndFrame("DialogCanvas/LevelComplete/Panel/NextButton");
    t.frames(1);
    EXPECT_EQ(sceneName(), "Driving");
    EXPECT_TRUE(shown("DialogCanvas/Briefing"));
    // The line is typed out bit by bit, so the mission number is looked for only after the typing
    // has had its time.
    t.runFor(kTypingSeconds);
    EXPECT_NE(briefingLine().find("Mission 2"), std::string::npos);
}

TEST_F(DrivingSceneTest, TheBriefingTypesItsLineWhileTheGameStandsStill)
{
    stored().setInt("levelno", 3);
    open("Driving");
    ASSERT_TRUE(shown("DialogCanvas/Briefing"));
    ASSERT_EQ(t.engine().time().timeScale, 0.0f);
    // Half a second must be enough to type the words "Mission 3" but too short for the whole line,
    // or the comparison of lengths below would fail.
    t.runFor(0.5f);
    const std::string early = briefingLine();
    EXPECT_FALSE(early.empty()) << "typing has begun at time scale 0";
    // rfind with position 0 matches only at the very start, so this is a "begins with" test.
    EXPECT_EQ(early.rfind("Mission 3", 0), 0u) << early;
    t.runFor(kTypingSeconds);
    EXPECT_GT(briefingLine().size(), early.size());
    EXPECT_EQ(briefingLine(), "Mission 3: pick up the passenger at the green marker and take them to their stop within "
                              "2:20. Park gently, a hard crash ends the mission.");
    EXPECT_EQ(t.engine().time().timeScale, 0.0f) << "still waiting for OK";
}

// Ctrl through the keyboard's own path: it backs the car up from a
// standstill, and W and S still drive and reverse as before; the
// speedometer says R while the car reverses.
TEST_F(DrivingSceneTest, CtrlBacksTheCarUpAndTheOtherKeysStillDrive)
{
    stored().setInt("levelno", 1);
    open("Driving");
    tap("DialogCanvas/Briefing/Panel/OkButton");
    t.frames(1);
    eng::SdlInput keyboard;
    struct Step {
        const char* key;
        float seconds;
        float sign; // of the forward speed at the end
    };
    // The steps run on from one another without a reset. The first starts from a standstill and
    // needs 2 seconds; the later ones must first lose the speed gained in the opposite direction,
    // so they get 4 or 5.
    const Step steps[] = {{"left ctrl", 2.0f, -1.0f}, {"w", 4.0f, 1.0f}, {"right ctrl", 5.0f, -1.0f},
                          {"w", 4.0f, 1.0f},         {"s", 5.0f, -1.0f}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        eng::InputEvent e;
        e.kind = eng::InputEvent::Kind::Key;
        e.name = step.key;
        e.held = true;
        keyboard.inject(e);
        // A step of 2.0 seconds is 120 frames. The keyboard is published before each frame so that
        // the frame sees the key as held.
        for (int i = 0; i < static_cast<int>(step.seconds * 60.0f); ++i) {
            keyboard.publish(t.engine().input(), testing_support::TestEngine::kFrame);
            t.frames(1);
        }
        // The sign lets one check serve both directions: a speed of -3 in a reversing step gives
        // -3 * -1 = 3, which passes, while rolling forward gives a negative product.
        EXPECT_GT(vehicle().forwardSpeed() * step.sign, 1.0f);
        EXPECT_EQ(gear(), step.sign < 0.0f ? "R" : "") << "the speedometer shows R only in reverse";
        EXPECT_NE(t.object("MainCanvas/Speedometer/Reading").getComponent<eng::Text>()->text, "0")
            << "the reading still shows the speed";
        // The release reaches the engine with the next publish, which is the first frame of the
        // next step. By then the next key is held too, so no idle frame lies between them.
        e.held = false;
        keyboard.inject(e);
    }
}

// Driven with the keys, the on-screen pedals and steering buttons stay out
// of the road's view, until a touch brings them back.
TEST_F(DrivingSceneTest, TheOnScreenPedalsGoWhileTheKeysDrive)
{
    stored().setInt("levelno", 1);
    open("Driving");
    tap("DialogCanvas/Briefing/Panel/OkButton");
    t.frames(1);
    // One pedal and one steering button stand for the whole set; both must be enabled for a true
    // result.
    const auto pedalsShown = [this] {
        return t.object("MainCanvas/Accelerate").getComponent<eng::Widget>()->enabled() &&
               t.object("MainCanvas/SteerLeft").getComponent<eng::Widget>()->enabled();
    };
    EXPECT_TRUE(pedalsShown());
    key("w", true);
    play(2.0f);
    key("w", false);
    EXPECT_FALSE(pedalsShown());
    EXPECT_GT(vehicle().forwardSpeed(), 1.0f) << "the keys drive";
    // Switching the input style takes the place of a real touch, and the controls must be back one
    // frame later.
    t.engine().input().setStyle(eng::InputStyle::Touch);
    t.frames(1);
    EXPECT_TRUE(pedalsShown());
    EXPECT_TRUE(t.object("MainCanvas/PauseButton").getComponent<eng::Widget>()->enabled());
}

// A keyboard player: the first Return shows the rest of the briefing's line,
// the next drives off; the briefing shows the whole limit on the clock
// meanwhile; the failure says the clock ran out, and Escape goes home from it.
TEST_F(DrivingSceneTest, ReturnAndEscapeWorkTheBriefingAndTheResults)
{
    stored().setInt("levelno", 15); // the shortest limit
    open("Driving");
    ASSERT_TRUE(shown("DialogCanvas/Briefing"));
    EXPECT_EQ(t.object("MainCanvas/Clock").getComponent<eng::Text>()->text, "1:20");
    // Short enough that the line is still being typed when the first Submit comes; on a finished
    // line that press would drive off.
    t.runFor(0.2f);
    press("Submit");
    EXPECT_TRUE(shown("DialogCanvas/Briefing")) << "the first Return only finishes the line";
    EXPECT_EQ(briefingLine(), "Mission 15: pick up the passenger at the green marker and take them to their stop "
                              "within 1:20. Park gently, a hard crash ends the mission.");
    t.runFor(1.0f);
    // 138 is the length of the full line above. Typing that carried on after the skip would have
    // made it longer during this second.
    EXPECT_EQ(briefingLine().size(), 138u) << "nothing is typed twice";
    press("Submit");
    EXPECT_FALSE(shown("DialogCanvas/Briefing"));
    EXPECT_EQ(t.engine().time().timeScale, 1.0f);
    EXPECT_EQ(mission()->phase(), DrivingMission::Phase::ToPickUp);

    // The limit of 1:20 is 80 seconds, so 81 seconds without driving run it out.
    t.runFor(81.0f);
    ASSERT_TRUE(shown("DialogCanvas/LevelFailed"));
    EXPECT_EQ(failureLine().rfind("The clock ran out", 0), 0u) << failureLine();
    press("Cancel");
    EXPECT_EQ(sceneName(), "MainMenu");
}

TEST_F(DrivingSceneTest, AHardCrashFailsTheMission)
{
    stored().setInt("levelno", 1);
    open("Driving");
    tap("DialogCanvas/Briefing/Panel/OkButton");
    // On the cross street, sixty metres short of the town's east wall, facing it.
    car().transform().setPosition({70.0f, 0.62f, -2.5f});
    // A yaw of 90 degrees points the car along positive x, from x = 70 towards the wall at about x
    // = 130.
    car().transform().setRotation(eng::quatFromEuler({0, 90, 0}));
    hold("Accelerate", true);
    // Gives the car up to 1200 frames, or 20 seconds, and stops as soon as the failure shows. The
    // pedal stays down throughout, so the car meets the wall at speed.
    for (int i = 0; i < 60 * 20 && !shown("DialogCanvas/LevelFailed"); ++i) {
        t.frames(1);
    }
    EXPECT_TRUE(shown("DialogCanvas/LevelFailed"));
    EXPECT_EQ(failureLine().rfind("A hard crash", 0), 0u) << failureLine();
    // A failed mission does not move the player on, unlike the drop-off, which stores the next
    // number.
    EXPECT_EQ(stored().getInt("levelno"), 1);
    tapAndFrame("DialogCanvas/LevelFailed/Panel/HomeButton");
    EXPECT_EQ(sceneName(), "MainMenu");
    EXPECT_EQ(t.engine().time().timeScale, 1.0f);
}

} // namespace
