/*
 * Plays missions on a 1280 by 720 screen with simulated fingers and checks how the look, fire and
 * zoom controls answer, what the layout editor does to them, and when they are drawn. Input goes
 * in as finger positions taken from the controls' current screen rectangles, so the tests follow a
 * control that has been moved. Results are read from the look's angles, the input component's hold
 * flags, the rectangles and the widgets the interface gathers. Settings and layouts outlive a
 * scene load, so starting a second mission within a test shows what was really stored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/hud/TouchLayout.h"
#include "game/player/InputControl.h"
#include "game/state/PlayerSettings.h"
#include "platform/fps_kit/SmoothMouseLook.h"
#include "tests/game/frontend/FrontendFixture.h"
#include "tests/support/Finger.h"

namespace frontend_test {
namespace {

using sniper::PlayerSettings;
using sniper::Setting;

const std::string kLookStick = "PlayerCanvas/LookStick";
const std::string kMoveStick = "PlayerCanvas/MoveStick";
const std::string kFire = "PlayerCanvas/FireButton";
const std::string kZoom = "PlayerCanvas/ZoomButton";
const std::string kEditor = "PlayerCanvas/LayoutEditor";

// A mission played on the touch screen, past its briefing.
class TouchControlsTest : public FrontendFixture {
protected:
    // Opens the scene afresh each time, so a test can call it again to see which settings and
    // layout a new mission picks up. The briefing covers the controls until its OK is tapped, and
    // the two frames after the tap let them come back.
    void startMission()
    {
        t.constants().level = 8;
        open("GamePlay");
        t.runFor(1.0f);
        finger.tap("MissionCanvas/ObjectiveDialogue/Panel/OKButton");
        t.frames(2);
    }

    eng::SmoothMouseLook& look() { return *t.object("FPS Player/Camera Root").getComponent<eng::SmoothMouseLook>(); }
    sniper::InputControl& input() { return *t.object("FPS Player").getComponent<sniper::InputControl>(); }
    // Screen pixels, which is why the tests can compare it with the window's size.
    eng::Rect rectOf(const std::string& path) { return t.object(path).getComponent<eng::UiRect>()->screenRect(); }
    float centreX(const std::string& path)
    {
        const eng::Rect r = rectOf(path);
        return r.x + r.width / 2.0f;
    }

    // How far the view turns for one drag of the look stick to its right edge, held for 20 frames.
    float turnOfADrag()
    {
        // The finger goes from 60 to 79 pixels right of the centre, one pixel a step, and lifts at
        // 80. The path is the same on each call, so two results differ only by what the look makes
        // of it.
        const float before = look().yaw();
        const eng::Vec2 centre = finger.centreOf(kLookStick);
        finger.down(centre);
        for (int i = 0; i < 20; ++i) {
            finger.moveTo(centre + eng::Vec2(60.0f + static_cast<float>(i), 0.0f));
        }
        finger.up(centre + eng::Vec2(80.0f, 0.0f));
        return look().yaw() - before;
    }

    // The layout editor, reached as a player reaches it: pause, settings, touch layout.
    void openLayoutEditor()
    {
        // Works only in a mission past its briefing, with no screen open: each tap needs the
        // dialogue that the one before it opened.
        finger.tap("MissionCanvas/Hud/PauseButton");
        finger.tap("MissionCanvas/PauseDialogue/Panel/SettingsButton");
        finger.tap("MissionCanvas/Settings/SettingsDialogue/Panel/LayoutButton");
    }

    testing_support::Finger finger{t};
    // A second finger, so that one control can stay held while the first finger drags another.
    testing_support::Finger thumb{t, 8};
};

TEST_F(TouchControlsTest, TheScopedSensitivityTurnsTheViewOnlyWhileZoomed)
{
    // `scoped` is the stored sensitivity and `turn` is filled in by the loop, for the comparisons
    // after it.
    struct Run {
        bool zoomed;
        int scoped;
        float turn = 0.0f;
    };
    // The first two runs differ only in the sensitivity without zoom, the last two only in the
    // sensitivity with it, and runs 0 and 2 only in the zoom.
    Run runs[] = {{false, 100}, {false, 300}, {true, 100}, {true, 300}};
    for (Run& run : runs) {
        // Stored before the mission opens, so that it starts with this value.
        PlayerSettings(stored()).set(Setting::ScopedSensitivity, run.scoped);
        startMission();
        if (run.zoomed) {
            thumb.down(thumb.centreOf(kZoom));
            t.runFor(0.5f); // the zoom settles
        }
        run.turn = turnOfADrag();
        // A view that hardly turned would make the comparisons below pass or fail for no reason,
        // and the last one divides by a turn.
        ASSERT_GT(run.turn, 0.5f);
    }
    EXPECT_FLOAT_EQ(runs[1].turn, runs[0].turn) << "out of the zoom the scoped sensitivity changes nothing";
    EXPECT_LT(runs[2].turn, runs[0].turn) << "the zoom itself slows the look";
    // The turn grows in proportion to the setting: 300 / 100 = 3.
    EXPECT_NEAR(runs[3].turn / runs[2].turn, 3.0f, 1e-3f);
}

TEST_F(TouchControlsTest, ATapOnTheFireControlLeavesTheViewWhereItWas)
{
    startMission();
    const float yaw = look().yaw(), pitch = look().pitch();
    finger.tap(kFire);
    // The look is smoothed, so a turn caused by the tap could show only some frames later.
    t.frames(30);
    EXPECT_EQ(look().yaw(), yaw);
    EXPECT_EQ(look().pitch(), pitch);
}

TEST_F(TouchControlsTest, ADragFromTheLookAreaTurnsTheViewEvenOverTheFireControl)
{
    startMission();
    const float yaw = look().yaw();
    finger.down(finger.centreOf(kLookStick));
    finger.moveTo(finger.centreOf(kFire));
    t.frames(10);
    // Read while the finger is still down on the fire control, since after the lift the flag would
    // say nothing.
    EXPECT_FALSE(input().fireHold) << "the finger belongs to the look, not to the control it passes";
    finger.up(finger.centreOf(kFire));
    EXPECT_NE(look().yaw(), yaw);
}

TEST_F(TouchControlsTest, AMirroredLayoutPutsTheLookAreaOnTheLeftForThatShapeOfScreen)
{
    startMission();
    // The screen is 1280 wide, so 640 is its middle.
    ASSERT_GT(centreX(kLookStick), 640.0f);
    openLayoutEditor();
    ASSERT_TRUE(shown(kEditor));
    finger.tap(kEditor + "/Toolbar/MirrorButton");
    // The mirrored places apply at once, with the editor still open.
    EXPECT_LT(centreX(kLookStick), 640.0f);
    EXPECT_LT(centreX(kFire), 640.0f);
    EXPECT_GT(centreX(kMoveStick), 640.0f);
    finger.tap(kEditor + "/Toolbar/DoneButton");
    EXPECT_FALSE(shown(kEditor));
    EXPECT_TRUE(shown("MissionCanvas/Settings/SettingsDialogue")) << "Done goes back to the settings";

    // A 4:3 screen keeps a layout of its own; back at 16:9 the mirrored one returns.
    t.engine().uiDrawList().windowWidth = 960;
    // The new width takes effect on the next frame. With the height of 720, a width of 960 gives
    // 4:3 and a middle of 480.
    t.frames(1);
    EXPECT_GT(centreX(kLookStick), 480.0f);
    t.engine().uiDrawList().windowWidth = 1280;
    t.frames(1);
    EXPECT_LT(centreX(kLookStick), 640.0f);
}

TEST_F(TouchControlsTest, TheEditorMovesAndResizesAControlAndResetPutsItBack)
{
    startMission();
    const eng::Rect before = rectOf(kFire);
    openLayoutEditor();
    const eng::Vec2 from = finger.centreOf(kFire);
    finger.down(from);
    // A move before the lift makes this a drag. The control ends up where the finger lifts, so the
    // whole shift of (-500, -40) counts and not just this first part.
    finger.moveTo(from + eng::Vec2(-250.0f, 0.0f));
    finger.up(from + eng::Vec2(-500.0f, -40.0f)); // to the free middle of the screen
    EXPECT_FLOAT_EQ(rectOf(kFire).x, before.x - 500.0f);
    EXPECT_FLOAT_EQ(rectOf(kFire).y, before.y - 40.0f);
    EXPECT_FALSE(input().fireHold) << "in the editor a control is moved, not pressed";

    // The size slider resizes the control picked last.
    const std::string size = kEditor + "/Toolbar/Size";
    finger.down(finger.centreOf(size));
    // Here 1.5 is a place along the slider, half its length past the right end, so the slider
    // stops at its largest value. That value happens to be a scale of 1.5 too, which the width
    // check expects.
    finger.moveTo(finger.pointIn(size, {1.5f, 0.5f}));
    finger.up(finger.pointIn(size, {1.5f, 0.5f}));
    EXPECT_FLOAT_EQ(rectOf(kFire).width, before.width * 1.5f);

    // The place is stored: the next mission has it.
    startMission();
    EXPECT_FLOAT_EQ(rectOf(kFire).width, before.width * 1.5f);
    // The press is held during the check, and centreOf() gives the control's new place.
    thumb.down(thumb.centreOf(kFire));
    EXPECT_TRUE(input().fireHold) << "the moved control works where it now is";
    thumb.up(thumb.centreOf(kFire));

    openLayoutEditor();
    finger.tap(kEditor + "/Toolbar/ResetButton");
    // `before` was measured in the first mission, ahead of the edits. Reset therefore has to undo
    // the stored layout as well, not only what changed since this mission began.
    EXPECT_EQ(rectOf(kFire).x, before.x);
    EXPECT_EQ(rectOf(kFire).width, before.width);
}

// Drawn and in a finger's reach: among the widgets the interface gathers.
std::vector<std::string> drawnOf(testing_support::TestEngine& t, const std::vector<std::string>& paths)
{
    // Names are added in the order of `paths`, so a test can compare the result with the very list
    // it passed in.
    std::vector<std::string> drawn;
    const auto gathered = t.engine().subsystem<eng::UiSystem>()->activeControls(t.scene());
    for (const std::string& path : paths) {
        const auto* object = &t.object(path);
        // Compares the address of the object that owns each gathered widget, so one gathered
        // widget is enough for the object to count.
        if (std::any_of(gathered.begin(), gathered.end(), [&](const eng::Widget* w) { return &w->gameObject() == object; })) {
            drawn.push_back(path);
        }
    }
    return drawn;
}

// A screen over the mission hides every control under it, the zoom's slider
// too, and they come back as they were when it goes.
TEST_F(TouchControlsTest, TheMissionsScreensHideTheControlsTheyCover)
{
    // With the toggle one tap leaves the zoom on, so the slider stays out while the finger goes on
    // to the pause button.
    PlayerSettings(stored()).set(Setting::ZoomToggle, 1);
    const std::string slider = "PlayerCanvas/ZoomSlider";
    const std::string pause = "MissionCanvas/Hud/PauseButton";
    const std::vector<std::string> all = {kMoveStick, kLookStick, kFire, kZoom, slider, pause};
    const std::vector<std::string> none;
    // startMission() would tap the briefing away, and the first check needs it on the screen.
    t.constants().level = 8;
    open("GamePlay");
    t.runFor(1.0f);
    EXPECT_EQ(drawnOf(t, all), none) << "under the briefing";
    finger.tap("MissionCanvas/ObjectiveDialogue/Panel/OKButton");
    t.frames(2);
    finger.tap(kZoom);
    t.frames(20);
    // Every control must be seen once, or the checks for an empty list below would prove little.
    EXPECT_EQ(drawnOf(t, all), all);

    finger.tap(pause);
    EXPECT_EQ(drawnOf(t, all), none) << "under the pause screen";
    finger.tap("MissionCanvas/PauseDialogue/Panel/SettingsButton");
    EXPECT_EQ(drawnOf(t, all), none) << "under the settings";
    finger.tap("MissionCanvas/Settings/SettingsDialogue/Panel/BackButton");
    finger.tap("MissionCanvas/PauseDialogue/Panel/ResumeButton");
    // The zoom was not tapped again, so the slider's return shows that the zoom outlasted the
    // pause.
    EXPECT_EQ(drawnOf(t, all), all) << "back, the slider with the zoom";

    // The event is raised directly, which spares the test from losing a mission. The failure
    // screen comes up some time later, hence the wait.
    sniper::EventManager::GameFailed.raise();
    t.runFor(2.5f);
    ASSERT_TRUE(shown("MissionCanvas/FailedDialogue"));
    EXPECT_EQ(drawnOf(t, all), none) << "under the failure screen";
}

// `shown` is the answer expected for the touch-only controls; the pause button is expected in each
// case.
struct StyleCase {
    const char* what;
    eng::InputStyle style;
    sniper::TouchControlsShown setting;
    bool shown;
};

// The sticks and the gun's buttons are for a player on the touch screen:
// played with the mouse and keys they stay out of the view and the scope,
// unless the setting says otherwise. The pause button and the zoom's slider
// serve both, and the layout editor shows the controls it places.
TEST_F(TouchControlsTest, TheTouchControlsShowForTouchPlayAndTheSettingOverrules)
{
    using Shown = sniper::TouchControlsShown;
    const std::string pause = "MissionCanvas/Hud/PauseButton";
    const std::vector<std::string> touchOnly = {kMoveStick, kLookStick, kFire, kZoom};
    const StyleCase cases[] = {
        {"touch", eng::InputStyle::Touch, Shown::WithTouch, true},
        {"mouse and keys", eng::InputStyle::Desktop, Shown::WithTouch, false},
        {"always, with the mouse", eng::InputStyle::Desktop, Shown::Always, true},
        {"never, by touch", eng::InputStyle::Touch, Shown::Never, false},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerSettings(stored()).set(Setting::TouchControls, static_cast<int>(c.setting));
        startMission();
        // Set after startMission(), so that neither the load nor its finger taps come between the
        // style and the check.
        t.engine().input().setStyle(c.style);
        t.frames(2);
        EXPECT_EQ(drawnOf(t, touchOnly), c.shown ? touchOnly : std::vector<std::string>{});
        EXPECT_EQ(drawnOf(t, {pause}), std::vector<std::string>{pause});
    }

    PlayerSettings(stored()).set(Setting::TouchControls, static_cast<int>(Shown::WithTouch));
    t.engine().input().setStyle(eng::InputStyle::Desktop);
    t.frames(2);
    // The controls must be hidden before the editor opens, or the next check could not tell that
    // the editor brought them out.
    ASSERT_EQ(drawnOf(t, touchOnly), std::vector<std::string>{});
    openLayoutEditor();
    // Under the editor, which takes every pointer, they are drawn to be moved.
    for (const std::string& control : touchOnly) {
        // drawnOf() is no use here: it lists what a finger can reach, and the editor takes the
        // pointers. The widget's own enabled state is read instead.
        EXPECT_TRUE(t.object(control).getComponent<eng::Widget>()->enabled()) << control << " in the layout editor";
    }
    t.engine().input().setStyle(eng::InputStyle::Touch);
    finger.tap(kEditor + "/Toolbar/DoneButton");
    finger.tap("MissionCanvas/Settings/SettingsDialogue/Panel/BackButton");
    finger.tap("MissionCanvas/PauseDialogue/Panel/ResumeButton");
    t.frames(2);
    EXPECT_EQ(drawnOf(t, touchOnly), touchOnly) << "a touch brings them back";
}

// `to` is a function because the goal is worked out when its drop begins. Earlier drops may have
// moved the control it aims at.
struct Drop {
    const char* what;
    std::string control;
    std::function<eng::Vec2()> to; // where the finger lifts
};

// Dropped anywhere, a control stays inside the safe area and off the others;
// grown, it stops at its neighbour. So does the layout the next mission reads.
TEST_F(TouchControlsTest, TheEditorKeepsControlsApartAndInsideTheSafeArea)
{
    const std::vector<std::string> all = {kMoveStick,
                                          kLookStick,
                                          kFire,
                                          kZoom,
                                          "PlayerCanvas/JumpButton",
                                          "PlayerCanvas/RunButton",
                                          "PlayerCanvas/ReloadButton",
                                          "PlayerCanvas/GunChangeButton",
                                          "PlayerCanvas/HealthBar",
                                          "PlayerCanvas/AmmoText",
                                          "PlayerCanvas/FrameTime"};
    // Holds each of the 11 controls against the screen's edges and then against those after it in
    // the list, so each of the 55 pairs is tested once.
    const auto expectApartAndInside = [&] {
        // The margin is given in interface units, and the scale turns it into the pixels that the
        // rectangles use.
        const float margin = sniper::TouchLayout::kSafeMargin * t.object(kFire).getComponent<eng::Button>()->uiScale();
        for (std::size_t i = 0; i < all.size(); ++i) {
            const eng::Rect r = rectOf(all[i]);
            EXPECT_TRUE(r.x >= margin && r.y >= margin && r.x + r.width <= 1280.0f - margin &&
                        r.y + r.height <= 720.0f - margin)
                << all[i] << " at " << r.x << ", " << r.y << " size " << r.width << " x " << r.height;
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                const eng::Rect q = rectOf(all[j]);
                // Two rectangles are apart when a gap on one axis separates them. One pixel of
                // overlap is allowed: if one ends at x = 200 and the other begins at 199.5, then
                // 200 <= 200.5 still passes.
                const bool apart = r.x + r.width <= q.x + 1.0f || q.x + q.width <= r.x + 1.0f ||
                                   r.y + r.height <= q.y + 1.0f || q.y + q.height <= r.y + 1.0f;
                EXPECT_TRUE(apart) << all[i] << " on " << all[j];
            }
        }
    };
    startMission();
    expectApartAndInside(); // as the level data lays them out
    openLayoutEditor();
    const Drop drops[] = {
        {"fire onto zoom", kFire, [&] { return finger.centreOf(kZoom); }},
        {"jump onto the look stick", "PlayerCanvas/JumpButton", [&] { return finger.centreOf(kLookStick); }},
        {"fire past the bottom right corner", kFire, [] { return eng::Vec2(1400.0f, 900.0f); }},
        {"the health bar past the top left corner", "PlayerCanvas/HealthBar", [] { return eng::Vec2(-50.0f, -50.0f); }},
    };
    // The layout is not reset in between, so each drop starts from what the last one left and the
    // rules must hold for the sum of them.
    for (const Drop& d : drops) {
        SCOPED_TRACE(d.what);
        // Both ends are fixed before the finger goes down, because the control moves along with
        // the drag and its centre would change under the loop.
        const eng::Vec2 from = finger.centreOf(d.control), to = d.to();
        finger.down(from);
        for (int step = 1; step <= 10; ++step) {
            // Ten even steps along the straight line: step 5 is halfway and step 10 is the goal
            // itself.
            finger.moveTo(from + (to - from) * (static_cast<float>(step) / 10.0f));
        }
        finger.up(to);
        // Checked after the lift, when the control has settled at its final place.
        expectApartAndInside();
    }

    // The zoom control, picked and grown to the most next to the fire control.
    finger.tap(kZoom);
    const std::string size = kEditor + "/Toolbar/Size";
    finger.down(finger.centreOf(size));
    finger.moveTo(finger.pointIn(size, {1.5f, 0.5f}));
    finger.up(finger.pointIn(size, {1.5f, 0.5f}));
    expectApartAndInside();

    startMission();
    // This layout comes from the store through a fresh load, not from the editor's own state.
    expectApartAndInside();
}

TEST_F(TouchControlsTest, TapToToggleZoomStaysZoomedUntilTheNextTap)
{
    PlayerSettings(stored()).set(Setting::ZoomToggle, 1);
    startMission();
    finger.tap(kZoom);
    t.frames(5);
    // tap() has lifted the finger, so only the toggle can keep the flag true.
    EXPECT_TRUE(input().zoomHold);
    finger.tap(kZoom);
    t.frames(5);
    EXPECT_FALSE(input().zoomHold);
}

} // namespace
} // namespace frontend_test
