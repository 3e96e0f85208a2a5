/*
 * Writes named buttons and axes into the engine's input, steps a frame and reads the public fields
 * that an InputControl leaves behind. The order matters: the setters only change the engine's
 * input, and the fields follow when a frame runs the component. One scene with a player object is
 * loaded before each test, and input stays as set between steps, so a test that goes through
 * several cases has to overwrite whatever the previous one left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/player/FPSPlayer.h"
#include "game/player/InputControl.h"
#include "platform/engine.h"
#include "tests/support/TestEngine.h"

namespace {

using sniper::InputControl;

class InputControlTest : public ::testing::Test {
protected:
    // The component pointer is fetched after the load and a first frame. A test that loads another
    // scene has to look up its own component instead of using this one.
    void SetUp() override
    {
        t.load({{"objects",
                 {{{"name", "FPS Player"}, {"components", {{{"type", "FPSPlayer"}}, {{"type", "InputControl"}}}}}}}});
        t.frames(1);
        input = t.object("FPS Player").getComponent<InputControl>();
    }
    eng::Input& in() { return t.engine().input(); }
    void hold(const std::string& button, bool held) { in().setButton(button, held); }

    testing_support::TestEngine t;
    InputControl* input = nullptr;
};

struct ButtonCase {
    bool left, right, forward, back;
    float x, y;
};

TEST_F(InputControlTest, OpposingButtonsCancelOut)
{
    // Left with Right gives 1 - 1 = 0. Right with Forward gives (1, 1), so the button vector is
    // not shortened to unit length. All values are whole numbers, which is why exact comparison
    // works.
    for (const ButtonCase c : {ButtonCase{true, true, false, false, 0, 0}, ButtonCase{true, false, false, false, -1, 0},
                               ButtonCase{false, true, true, false, 1, 1}, ButtonCase{false, false, true, true, 0, 0},
                               ButtonCase{false, false, false, true, 0, -1}}) {
        hold("Left", c.left);
        hold("Right", c.right);
        hold("Forward", c.forward);
        hold("Back", c.back);
        t.frames(1);
        EXPECT_EQ(input->moveXButton, c.x) << c.left << c.right;
        EXPECT_EQ(input->moveYButton, c.y) << c.forward << c.back;
        // The sticks are untouched here, so the combined move must equal the button part alone.
        EXPECT_EQ(input->moveX, c.x);
        EXPECT_EQ(input->moveY, c.y);
    }
}

TEST_F(InputControlTest, SticksHaveARadialDeadZoneThatStillReachesFullDeflection)
{
    struct Case {
        float x, y, length;
    };
    // The numbers fit a dead zone of 0.25 with the rest stretched linearly: (0.625 - 0.25) / (1 -
    // 0.25) = 0.5. The pair (0.15, 0.15) has length 0.21 and so reads as zero; (0.6, -0.8) has
    // length 1 and stays at full deflection.
    for (const Case c : {Case{0.2f, 0.0f, 0.0f}, Case{0.15f, 0.15f, 0.0f}, Case{1.0f, 0.0f, 1.0f},
                         Case{0.6f, -0.8f, 1.0f}, Case{0.0f, 0.625f, 0.5f}}) {
        in().setAxis("Horizontal", c.x);
        in().setAxis("Vertical", c.y);
        t.frames(1);
        const float length = std::hypot(input->moveInput.x, input->moveInput.y);
        EXPECT_NEAR(length, c.length, 1e-5f) << c.x << ", " << c.y;
        // Equal cross products mean parallel vectors. A zero result has no direction, so those
        // cases are skipped.
        if (c.length > 0.0f) {
            // The direction is kept.
            EXPECT_NEAR(input->moveInput.x * c.y, input->moveInput.y * c.x, 1e-5f);
        }
        EXPECT_FLOAT_EQ(input->moveX, input->moveInput.x);
    }
}

TEST_F(InputControlTest, LookAddsTheRawStickToTheSquareLawOfTheDeadZonedOne)
{
    // Dividing by the frame time leaves the square law: 0.5 gives 0.25 * 60 = 15, and -1 gives -60
    // because the sign survives the squaring.
    EXPECT_NEAR(input->AccelerateInput(0.5f) / t.engine().time().smoothDeltaTime, 0.25f * 60.0f, 1e-3f);
    EXPECT_NEAR(input->AccelerateInput(-1.0f) / t.engine().time().smoothDeltaTime, -60.0f, 1e-3f);

    // Smoothed and raw differ, as a stick's do while it moves.
    in().setAxis("Horizontal1", 0.2f, 0.3f);
    t.frames(1);
    // The smoothed 0.2 lies inside the dead zone, so its squared part is zero and only the raw 0.3
    // is left.
    EXPECT_EQ(input->lookInput, eng::Vec2(0.0f));
    EXPECT_FLOAT_EQ(input->lookX, 0.3f); // a small deflection turns by the raw value alone

    in().setAxis("Horizontal1", 1.0f, 1.0f);
    in().setAxis("Vertical1", -1.0f, -0.9f);
    t.frames(1);
    // The factor is 1 for a frame of 1/60 s. The dead-zoned vector is read back from the
    // component, so the test need not assume what a diagonal of length 1.41 becomes.
    const float frame = t.engine().time().smoothDeltaTime * 60.0f;
    const eng::Vec2 look = input->lookInput;
    EXPECT_NEAR(input->lookX, 1.0f + look.x * std::fabs(look.x) * frame, 1e-5f);
    EXPECT_NEAR(input->lookY, -0.9f + look.y * std::fabs(look.y) * frame, 1e-5f);
    EXPECT_GT(input->lookX, 1.0f);
}

TEST_F(InputControlTest, DpadPressesLastOneFrameAndReleaseClearsTheAxis)
{
    in().setAxis("Xbox Dpad X", 1.0f);
    t.frames(1);
    EXPECT_TRUE(input->xboxDpadRightHold);
    EXPECT_TRUE(input->xboxDpadRightPress);
    for (int k = 0; k < 3; ++k) {
        t.frames(1);
        EXPECT_TRUE(input->xboxDpadRightHold);
        EXPECT_FALSE(input->xboxDpadRightPress);
    }
    // The axis jumps from one side to the other without a frame at zero, and that must still count
    // as a new press.
    in().setAxis("Xbox Dpad X", -1.0f);
    t.frames(1);
    EXPECT_TRUE(input->xboxDpadLeftPress);
    EXPECT_FALSE(input->xboxDpadRightHold);
    in().setAxis("Xbox Dpad X", 1.0f);
    t.frames(1);
    EXPECT_TRUE(input->xboxDpadRightPress);
    EXPECT_FALSE(input->xboxDpadLeftPress); // rolling over drops the other press
    EXPECT_FALSE(input->xboxDpadLeftHold);

    in().setAxis("Xbox Dpad X", 0.0f);
    in().setAxis("Xbox Dpad Y", -1.0f);
    t.frames(1);
    // The state flags must clear along with hold and press on release. The other axis is pushed in
    // the same frame to show that the two are handled independently.
    EXPECT_FALSE(input->xboxDpadRightHold || input->xboxDpadRightPress || input->xbdpRstate);
    EXPECT_FALSE(input->xboxDpadLeftHold || input->xboxDpadLeftPress || input->xbdpLstate);
    EXPECT_TRUE(input->xboxDpadDownHold && input->xboxDpadDownPress);
    EXPECT_FALSE(input->xboxDpadUpHold);
}

TEST_F(InputControlTest, ARestartingPlayerHasFireForcedOffAndNothingElseRead)
{
    t.object("FPS Player").getComponent<sniper::FPSPlayer>()->restarting = true;
    hold("Left", true);
    for (int k = 0; k < 3; ++k) {
        // Set again before each frame, so the component has to clear it every time and not just
        // once.
        input->fireHold = true; // the HUD's fire button
        t.frames(1);
        EXPECT_FALSE(input->fireHold);
    }
    // Left is still held in the engine, so a false value shows that the buttons were not read.
    EXPECT_FALSE(input->leftHold);
    EXPECT_EQ(input->moveX, 0.0f);
}

TEST_F(InputControlTest, WithoutAPlayerComponentOnlyFireIsCleared)
{
    t.load({{"objects", {{{"name", "Loose"}, {"components", {{{"type", "InputControl"}}}}}}}});
    t.frames(1);
    auto* loose = t.object("Loose").getComponent<InputControl>();
    loose->fireHold = true;
    hold("Right", true);
    t.frames(1);
    EXPECT_FALSE(loose->fireHold);
    EXPECT_FALSE(loose->rightHold);
}

TEST_F(InputControlTest, SprintIsBindable)
{
    // No frame runs between call and check: the method found by name sets the field itself.
    EXPECT_TRUE(input->callMethod("Sprint", true));
    EXPECT_TRUE(input->sprintHold);
    EXPECT_TRUE(input->callMethod("Sprint", false));
    EXPECT_FALSE(input->sprintHold);
}

} // namespace
