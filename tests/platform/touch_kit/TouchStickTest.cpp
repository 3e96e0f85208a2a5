/*
 * Works two TouchStick controls on a UI canvas: a test feeds touches or the mouse pointer to
 * Input, runs frames, and reads back the axes the sticks publish. The raw axis is the finger's
 * offset from the stick's centre over its radius, held within -1 to 1, while the smoothed axis
 * eases towards it. Input has to be set before the frame that should see it.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/touch_kit.h"
#include "tests/platform/engine/ui/UiTestSupport.h"

namespace {

using ui_test::rect;

// Two sticks as the player's controls use them: moving on the left, looking on the right.
class TouchStickTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The centres are at (200, 520) and (1080, 520). The move stick names no axes and uses its
        // defaults, Horizontal and Vertical; the look stick needs its own pair to keep the two
        // apart.
        ui.loadCanvas({{{"name", "Move"},
                        {"components", {rect({0, 320}, {400, 400}), {{"type", "TouchStick"}, {"radius", 100}}}}},
                       {{"name", "Look"},
                        {"components",
                         {rect({880, 320}, {400, 400}),
                          {{"type", "TouchStick"},
                           {"horizontalAxis", "Horizontal1"},
                           {"verticalAxis", "Vertical1"},
                           {"radius", 100},
                           {"deadZone", 0.2}}}}}});
    }

    eng::Input& input() { return ui.t.engine().input(); }
    ui_test::UiFixture ui;
};

TEST_F(TouchStickTest, DraggedRightPublishesFullRawAndASmoothedValueRisingTowardsIt)
{
    input().setTouch(1, {200, 520}, true); // the centre of the move stick
    ui.t.frames(1);
    EXPECT_EQ(input().axisRaw("Horizontal"), 0.0f);
    // 250 px right of the centre over a radius of 100 would be 2.5, so raw stops at 1.
    input().setTouch(1, {450, 520}, true); // past full deflection
    float last = 0.0f;
    for (int i = 0; i < 30; ++i) {
        ui.t.frames(1);
        EXPECT_FLOAT_EQ(input().axisRaw("Horizontal"), 1.0f);
        EXPECT_NEAR(input().axisRaw("Vertical"), 0.0f, 1e-6f);
        const float smoothed = input().axis("Horizontal");
        EXPECT_GT(smoothed, last);
        EXPECT_LE(smoothed, 1.0f);
        last = smoothed;
    }
    EXPECT_GT(last, 0.95f);

    input().setTouch(1, {450, 520}, false);
    ui.t.frames(1);
    EXPECT_EQ(input().axisRaw("Horizontal"), 0.0f);
    EXPECT_LT(input().axis("Horizontal"), last);
    ui.t.frames(120);
    EXPECT_EQ(input().axis("Horizontal"), 0.0f);
}

TEST_F(TouchStickTest, AStickAtRestLeavesItsAxesToTheKeyboardAndPad)
{
    input().setAxis("Vertical", 0.5f, 1.0f); // what the desktop writes for a held W
    ui.t.frames(2);
    EXPECT_FLOAT_EQ(input().axisRaw("Vertical"), 1.0f);

    // 100 px above the centre is full deflection at the first touch: the offset counts from the
    // stick's centre, not from where the finger lands.
    input().setTouch(1, {200, 420}, true); // the stick takes over while a finger is on it
    ui.t.frames(1);
    EXPECT_FLOAT_EQ(input().axisRaw("Vertical"), 1.0f);
    input().setTouch(1, {200, 520}, true);
    ui.t.frames(1);
    EXPECT_EQ(input().axisRaw("Vertical"), 0.0f);
    input().setTouch(1, {200, 520}, false);
    ui.t.frames(120);
    EXPECT_EQ(input().axis("Vertical"), 0.0f) << "it writes its rest once";
    input().setAxis("Vertical", 0.5f, 1.0f);
    ui.t.frames(1);
    EXPECT_FLOAT_EQ(input().axisRaw("Vertical"), 1.0f);
}

TEST_F(TouchStickTest, TwoFingersWorkBothSticksAndUpIsPositive)
{
    input().setTouch(1, {200, 520}, true);
    input().setTouch(2, {1080, 520}, true);
    ui.t.frames(1);
    input().setTouch(1, {200, 470}, true); // half way up
    input().setTouch(2, {1090, 520}, true); // inside the look stick's dead zone
    ui.t.frames(1);
    // Screen y grows downwards, so (520 - 470) / 100 = 0.5 is up. The look stick's 10 / 100 = 0.1
    // falls under its dead zone of 0.2.
    EXPECT_FLOAT_EQ(input().axisRaw("Vertical"), 0.5f);
    EXPECT_EQ(input().axisRaw("Horizontal1"), 0.0f);
    input().setTouch(2, {980, 520}, true);
    ui.t.frames(1);
    EXPECT_FLOAT_EQ(input().axisRaw("Horizontal1"), -1.0f);
    EXPECT_FLOAT_EQ(input().axisRaw("Vertical"), 0.5f);
}

TEST_F(TouchStickTest, MouseDragWorksTheStickAndHidingItLetsGo)
{
    input().setPointerPosition({1080, 520});
    input().setPointerHeld(true);
    ui.t.frames(1);
    input().setPointerPosition({1080, 620});
    ui.t.frames(1);
    EXPECT_FLOAT_EQ(input().axisRaw("Vertical1"), -1.0f);
    ui.t.object("Canvas/Look").setActive(false);
    // No frame runs after hiding, so the stick has to clear both values while being deactivated,
    // without easing.
    EXPECT_EQ(input().axisRaw("Vertical1"), 0.0f);
    EXPECT_EQ(input().axis("Vertical1"), 0.0f);
}

} // namespace
