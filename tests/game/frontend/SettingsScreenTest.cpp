/*
 * Works the settings screen by touch, from the main menu and from a paused mission, and checks
 * that changes are stored, take effect and outlast the game. The finger taps and drags the
 * controls, PlayerSettings reads the stored values back, and the engine's objects show the effect.
 * Because the settings are kept in a data folder, a second engine on the same folder can stand for
 * the restarted game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/state/PlayerSettings.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/render/Camera.h"
#include "platform/fps_kit/SmoothMouseLook.h"
#include "tests/game/frontend/FrontendFixture.h"
#include "tests/support/Finger.h"

namespace frontend_test {
namespace {

using sniper::PlayerSettings;
using sniper::Setting;

// The menu and the mission each have a settings dialogue under their own canvas, so a test has to
// use the path that belongs to the scene it opened.
const std::string kMenuSettings = "Canvas/Settings/SettingsDialogue";
const std::string kMissionSettings = "MissionCanvas/Settings/SettingsDialogue";
// Must stay below kMissionSettings: strings at namespace scope in one file are initialised in the
// order they are written.
const std::string kRows = kMissionSettings + "/Panel/Rows/";
const std::string kPause = "MissionCanvas/PauseDialogue";

// The settings screen as a player meets it, with the settings kept on disk.
class SettingsScreenTest : public FrontendFixture {
protected:
    SettingsScreenTest() : FrontendFixture(true) {}

    // Mission 8 past its briefing, paused, with the settings open from the pause screen.
    void openFromPause()
    {
        t.constants().level = 8;
        open("GamePlay");
        // The order of the taps matters: OK closes the briefing, the pause button then opens the
        // pause dialogue, and the settings button is on that dialogue.
        t.runFor(1.0f);
        finger.tap("MissionCanvas/ObjectiveDialogue/Panel/OKButton");
        t.frames(2);
        finger.tap("MissionCanvas/Hud/PauseButton");
        finger.tap(kPause + "/Panel/SettingsButton");
    }

    testing_support::Finger finger{t};
};

TEST_F(SettingsScreenTest, TheMenuGearOpensSettingsAndBackClosesThem)
{
    open("MainMenu");
    t.runFor(3.5f); // the splash
    finger.tap("Canvas/SettingsButton");
    EXPECT_TRUE(shown(kMenuSettings));
    EXPECT_FALSE(shown(kMenuSettings + "/Panel/LayoutButton")) << "the menu has no controls to lay out";
    finger.tap(kMenuSettings + "/Panel/PrivacyButton");
    // Compares the whole list, so a second link opened by the same tap would fail as well.
    EXPECT_EQ(opened, std::vector<std::string>{"https://studio.example.com/sniper/privacy"});
    finger.tap(kMenuSettings + "/Panel/BackButton");
    EXPECT_FALSE(shown(kMenuSettings));
}

// Frames that filling the view's pixels makes slow lower its scale below the
// player's, unless AUTO SCALE is off; the next scene starts where it was.
TEST_F(SettingsScreenTest, SlowFramesLowerTheViewsScaleWhileAutoScaleIsOn)
{
    // Plays a device whose frames take longer the more pixels it fills: 4 ms plus 30 ms times the
    // square of the scale, and at least 1/60 s. At scale 1 a frame takes 34 ms; at 0.5 the sum is
    // 11.5 ms, which the lower bound raises to 16.7 ms. The scale is read anew for each frame, so
    // lowering it really does bring the frames back to pace, from about 0.65 down.
    const auto slowSeconds = [this](float seconds) {
        for (float done = 0.0f; done < seconds;) {
            const float scale = t.engine().uiDrawList().renderScale;
            const float length = std::max(1.0f / 60.0f, 0.004f + 0.03f * scale * scale);
            t.engine().frame(length);
            done += length;
        }
    };
    t.constants().level = 8;
    open("GamePlay");
    t.runFor(1.0f);
    EXPECT_FLOAT_EQ(t.engine().uiDrawList().renderScale, 1.0f) << "at pace";
    slowSeconds(3.0f);
    // Kept for the check after the reload, where this very value has to return and not 1.
    const float lowered = t.engine().uiDrawList().renderScale;
    EXPECT_LT(lowered, 1.0f);
    EXPECT_GE(lowered, 0.5f);

    open("GamePlay");
    t.frames(1);
    EXPECT_FLOAT_EQ(t.engine().uiDrawList().renderScale, lowered) << "kept across the load";

    // With the setting off the scale must go back to 1, though the frames then take 34 ms again,
    // which lowered it before.
    PlayerSettings(stored()).set(Setting::DynamicScale, 0);
    slowSeconds(3.0f);
    EXPECT_FLOAT_EQ(t.engine().uiDrawList().renderScale, 1.0f) << "AUTO SCALE off";
}

TEST_F(SettingsScreenTest, FromThePauseScreenSettingsTakeItsPlaceAndGiveItBack)
{
    openFromPause();
    EXPECT_TRUE(shown(kMissionSettings));
    EXPECT_FALSE(shown(kPause));
    EXPECT_EQ(t.engine().time().timeScale, 0.0f) << "the mission stays paused";
    // Escape, a pad's Start or a phone's back key leave the settings, not the pause.
    t.engine().input().setButton("Cancel", true);
    // One frame with the button down and one with it up make a single press, which may close only
    // the settings.
    t.frames(1);
    t.engine().input().setButton("Cancel", false);
    t.frames(1);
    EXPECT_FALSE(shown(kMissionSettings));
    EXPECT_TRUE(shown(kPause));
}

// Each setting, changed through its control, is stored, seen in that very
// frame, and still there (and in effect) after the game starts again.
TEST_F(SettingsScreenTest, EverySettingIsStoredTakesEffectAtOnceAndSurvivesARestart)
{
    using Effect = std::function<void(testing_support::TestEngine&)>;
    auto look = [](testing_support::TestEngine& e) -> eng::SmoothMouseLook& {
        return *e.object("FPS Player/Camera Root").getComponent<eng::SmoothMouseLook>();
    };
    auto audio = [](testing_support::TestEngine& e) { return e.engine().subsystem<eng::AudioSystem>(); };
    struct Case {
        const char* row;
        // Shares outside 0 to 1 pull the finger past the end of the track, so the value has to
        // stop at its limit: 1.5 gives 300 for LookSensitivity and -0.5 gives 20 for
        // ScopedSensitivity.
        float dragTo; // a slider dragged to this share of its track; a toggle is tapped
        Setting setting;
        int stored;
        // Takes the engine as an argument, so that the same check can run on the first game and on
        // the restarted one.
        Effect effect;
    };
    // The order counts, since the changes add up on one screen: ScopedSensitivity expects the 3.0
    // that the LookSensitivity case before it has set. A case with nullptr has only its stored
    // value checked.
    const std::vector<Case> cases{
        {"LookSensitivity", 1.5f, Setting::LookSensitivity, 300,
         [&](auto& e) { EXPECT_FLOAT_EQ(look(e).playerSensitivity(), 3.0f); }},
        // Out of the zoom the scoped sensitivity leaves the look alone.
        {"ScopedSensitivity", -0.5f, Setting::ScopedSensitivity, 20,
         [&](auto& e) { EXPECT_FLOAT_EQ(look(e).playerSensitivity(), 3.0f); }},
        {"InvertLook", 0.0f, Setting::InvertLook, 1, [&](auto& e) { EXPECT_TRUE(look(e).invertedY()); }},
        {"FieldOfView", 1.5f, Setting::FieldOfView, 90,
         [](auto& e) {
             EXPECT_FLOAT_EQ(e.object("FPS Player/Camera Root/Main Camera").template getComponent<eng::Camera>()->fieldOfView,
                             90.0f);
         }},
        {"Zoom", 0.0f, Setting::ZoomToggle, 1, nullptr},
        {"BulletCamera", 0.0f, Setting::BulletCameraSkip, 1, nullptr},
        {"MasterVolume", -0.5f, Setting::MasterVolume, 0, [&](auto& e) { EXPECT_EQ(audio(e)->volume(), 0.0f); }},
        {"EffectsVolume", -0.5f, Setting::EffectsVolume, 0,
         [&](auto& e) { EXPECT_EQ(audio(e)->effectsVolume(), 0.0f); }},
        {"Vibration", 0.0f, Setting::Vibration, 0, nullptr},
        {"InterfaceScale", 1.5f, Setting::InterfaceScale, 130,
         [](auto& e) {
             const eng::Rect fire = e.object("PlayerCanvas/FireButton").template getComponent<eng::UiRect>()->screenRect();
             // The button is 150 wide at 100 percent, so 130 percent makes it 195.
             EXPECT_FLOAT_EQ(fire.width, 150.0f * 1.3f);
         }},
        {"RenderScale", -0.5f, Setting::RenderScale, 50,
         [](auto& e) { EXPECT_FLOAT_EQ(e.engine().uiDrawList().renderScale, 0.5f); }},
        {"FrameTime", 0.0f, Setting::ShowFrameTime, 1,
         [](auto& e) { EXPECT_NE(e.object("PlayerCanvas/FrameTime").template getComponent<eng::Text>()->text, ""); }},
        {"TouchControls", 0.0f, Setting::TouchControls, 1, nullptr},
        {"DynamicScale", 0.0f, Setting::DynamicScale, 0, nullptr},
    };

    openFromPause();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const std::string row = kRows + c.row;
        // A row that is itself a button is a toggle; the others hold a Slider child to drag.
        if (t.object(row).getComponent<eng::Button>()) {
            finger.tap(row);
        } else {
            finger.down(finger.centreOf(row + "/Slider"));
            finger.moveTo(finger.pointIn(row + "/Slider", {c.dragTo, 0.5f}));
            finger.up(finger.pointIn(row + "/Slider", {c.dragTo, 0.5f}));
        }
        EXPECT_EQ(PlayerSettings(stored()).get(c.setting), c.stored);
        if (c.effect) {
            c.effect(t);
        }
    }

    // The first engine is still alive, so whatever this one reads had reached the disk without
    // waiting for the first to end.
    testing_support::TestEngine again{SNIPER_SOURCE_DIR "/scenes", 1234, true, dataDir.path()};
    again.constants().level = 8;
    again.engine().loadSceneNow("GamePlay");
    again.frames(2);
    // The whole table is gone through again after all the changes, so a case whose value a later
    // one disturbed would fail here.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("after a restart: ") + c.row);
        EXPECT_EQ(PlayerSettings(again.engine().settings()).get(c.setting), c.stored);
        if (c.effect) {
            c.effect(again);
        }
    }
}

} // namespace
} // namespace frontend_test
