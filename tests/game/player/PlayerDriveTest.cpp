/*
 * Runs input through the whole chain of input record, player, body walker and camera look, and
 * measures how far the body moved or how far the view turned. The tests write engine buttons,
 * axes, touches or the record itself, let frames run, then compare positions and yaw with those
 * from before. Speeds and headings are read from the components where possible, so tuning a speed
 * does not break a test. Input stays as set until it is cleared, so a test must release what it
 * holds before measuring the next thing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/player/FPSPlayer.h"
#include "game/player/InputControl.h"
#include "platform/engine.h"
#include "platform/fps_kit.h"
#include "tests/support/TestEngine.h"

namespace {

using nlohmann::json;

// The player as the mission scene builds it, standing on flat ground, with
// its camera turned a quarter to the right: "forwards" is +x. Its look stick
// sits where the mission scene puts it, centred 190 pixels in from the
// bottom right corner of a 1280x720 window.
class PlayerDriveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The ground box is 1 high and centred at -0.5, so its top is at 0, and a capsule 2 high
        // centred at y = 1 just touches it. The TouchStick publishes the same two axis names that
        // the tests also set directly.
        t.load({{"objects",
                 {{{"name", "Ground"},
                   {"position", {0, -0.5, 0}},
                   {"components", {{{"type", "BoxCollider"}, {"size", {200, 1, 200}}}}}},
                  {{"name", "FPS Player"},
                   {"tag", "Player"},
                   {"position", {0, 1, 0}},
                   {"components",
                    {{{"type", "FPSPlayer"}},
                     {{"type", "InputControl"}},
                     {{"type", "CapsuleCollider"}, {"radius", 0.4}, {"height", 2}},
                     {{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
                     {{"type", "BodyWalker"}}}},
                   {"children",
                    {{{"name", "Main Camera"},
                      {"position", {0, 0.7, 0}},
                      {"rotation", {0, 90, 0}},
                      {"components", {{{"type", "SmoothMouseLook"}, {"smoothing", 1}}}}}}}},
                  {{"name", "PlayerCanvas"},
                   {"components", {{{"type", "Canvas"}}}},
                   {"children",
                    {{{"name", "LookStick"},
                      {"components",
                       {{{"type", "UiRect"}, {"anchor", {1, 1}}, {"position", {-190, -190}}, {"size", {300, 300}}},
                        {{"type", "TouchStick"},
                         {"horizontalAxis", "Horizontal1"},
                         {"verticalAxis", "Vertical1"},
                         {"radius", 110}}}}}}}}}}});
        t.runFor(0.5f); // settle on the ground
    }

    eng::Input& in() { return t.engine().input(); }
    sniper::FPSPlayer& player() { return *t.object("FPS Player").getComponent<sniper::FPSPlayer>(); }
    sniper::InputControl& record() { return *t.object("FPS Player").getComponent<sniper::InputControl>(); }
    eng::Vec3 position() { return t.object("FPS Player").transform().position(); }
    // In degrees, taken from the camera's local rotation.
    float cameraYaw() { return eng::eulerFromQuat(t.object("FPS Player/Main Camera").transform().localRotation()).y; }

    // How far the body goes in a second of the given input.
    eng::Vec3 travel(const std::function<void()>& hold)
    {
        hold();
        const eng::Vec3 from = position();
        t.runFor(1.0f);
        const eng::Vec3 moved = position() - from;
        // Releases the movement controls that callers hold, so the next measurement starts from
        // rest. Sprint, Jump and the look axes are not cleared here; a caller that uses them must
        // do it.
        in().setButton("Forward", false);
        in().setButton("Left", false);
        in().setAxis("Horizontal", 0.0f);
        in().setAxis("Vertical", 0.0f);
        return moved;
    }

    testing_support::TestEngine t{{}, 1234, true};
};

TEST_F(PlayerDriveTest, ButtonsAndStickMoveTheBodyRelativeToWhereTheCameraLooks)
{
    struct Case {
        const char* what;
        std::function<void(eng::Input&)> hold;
        eng::Vec3 direction;
    };
    // With the camera at a yaw of 90 degrees forward is +x and right is -z, hence +z for Left and
    // a negative z for the stick pushed right.
    const Case cases[] = {
        {"nothing held", [](eng::Input&) {}, eng::Vec3(0.0f)},
        {"Forward button", [](eng::Input& in) { in.setButton("Forward", true); }, eng::Vec3(1, 0, 0)},
        {"Left button", [](eng::Input& in) { in.setButton("Left", true); }, eng::Vec3(0, 0, 1)},
        {"stick up", [](eng::Input& in) { in.setAxis("Vertical", 1.0f); }, eng::Vec3(1, 0, 0)},
        {"stick right", [](eng::Input& in) { in.setAxis("Horizontal", 1.0f); }, eng::Vec3(0, 0, -1)},
    };
    const float walk = t.object("FPS Player").getComponent<eng::BodyWalker>()->walkSpeed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Subtracting the expected path checks direction and distance at once: sideways drift
        // counts against the 0.2 limit just as a wrong speed does. With nothing held the expected
        // path is zero, so the body must stay put.
        const eng::Vec3 moved = travel([&] { c.hold(in()); });
        // About a second of walking, minus the frame the record needs to reach the body.
        EXPECT_LT(glm::length(moved - c.direction * walk), 0.2f) << moved.x << ", " << moved.y << ", " << moved.z;
        EXPECT_NEAR(moved.y, 0.0f, 1e-3f);
    }
}

TEST_F(PlayerDriveTest, RunAndJumpControlsReachTheBody)
{
    auto& walker = *t.object("FPS Player").getComponent<eng::BodyWalker>();
    // Sprint is set on the record and not through the input, and it stays on for the whole second
    // until it is turned off below.
    record().Sprint(true);
    const eng::Vec3 run = travel([&] { in().setButton("Forward", true); });
    record().Sprint(false);
    EXPECT_GT(run.x, walker.walkSpeed + 1.0f);

    // The resting height is measured, so the jump checks do not depend on where exactly the body
    // settled.
    const float ground = position().y;
    record().Jump(true);
    t.runFor(0.2f);
    EXPECT_GT(position().y, ground + 0.3f);
    EXPECT_TRUE(walker.jumping());
    record().Jump(false);
    t.runFor(1.5f);
    // The second jump needs the body back on the ground; without this check a failed landing would
    // show up as a failure of the button.
    EXPECT_TRUE(walker.grounded());

    // The desktop's keys publish the same names as buttons.
    in().setButton("Jump", true);
    t.runFor(0.2f);
    EXPECT_GT(position().y, ground + 0.3f);
    in().setButton("Jump", false);
}

TEST_F(PlayerDriveTest, TheLookStickTurnsTheCameraAndTheMouseStillDoes)
{
    const float start = cameraYaw();
    in().setAxis("Horizontal1", 1.0f);
    t.runFor(0.5f);
    in().setAxis("Horizontal1", 0.0f);
    // These frames let the release take effect before the turn is recorded, so that the later
    // comparison can demand no further change.
    t.frames(2);
    const float byStick = cameraYaw() - start;
    EXPECT_GT(byStick, 20.0f);
    t.frames(10);
    EXPECT_FLOAT_EQ(cameraYaw() - start, byStick); // a released stick stops turning

    in().setAxis("Mouse X", -1.0f);
    t.frames(1);
    in().setAxis("Mouse X", 0.0f);
    t.frames(1);
    // A negative mouse movement turns to the left, so the yaw must fall below what the stick had
    // reached.
    EXPECT_LT(cameraYaw() - start, byStick);

    // Having turned, forwards is the new heading.
    const float yaw = glm::radians(cameraYaw());
    const eng::Vec3 moved = travel([&] { in().setButton("Forward", true); });
    // Yaw 0 points along +z and yaw 90 along +x, which gives (sin, 0, cos). A dot product above
    // 0.99 allows about 8 degrees between the path and the heading.
    EXPECT_GT(glm::dot(glm::normalize(moved), eng::Vec3(std::sin(yaw), 0, std::cos(yaw))), 0.99f);
}

TEST_F(PlayerDriveTest, TheLookStickTurnsTheViewInTheFrameItIsPushed)
{
    // The stick's centre in a 1280x720 window is (1280 - 190, 720 - 190) = (1090, 530), and 88 of
    // its 110 radius is 0.8. Moving the stick in the scene means changing this point too.
    const eng::Vec2 pushed = eng::Vec2(1090, 530) + eng::Vec2(88, 0); // eight tenths to the right
    struct Case {
        const char* what;
        std::function<void(eng::Input&, bool)> hold;
    };
    const Case cases[] = {
        {"finger", [&](eng::Input& in, bool held) { in.setTouch(1, pushed, held); }},
        {"mouse",
         [&](eng::Input& in, bool held) {
             in.setPointerPosition(pushed);
             in.setPointerHeld(held);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read again for each case, because the turn made by the previous one remains.
        const float yaw = cameraYaw();
        c.hold(in(), true);
        // Just one frame: if the stick published its axis after the look had read it, the yaw
        // would not change until the next one.
        t.frames(1);
        EXPECT_GT(cameraYaw() - yaw, 1.0f) << "the view turns in the frame the stick went down";
        c.hold(in(), false);
        t.frames(30); // the stick comes to rest
    }
}

TEST_F(PlayerDriveTest, ADeadOrRestartingPlayerNeitherMovesNorTurnsByTheRecord)
{
    // The order matters. Restarting is a flag that can be taken back, while the damage leaves the
    // player dead for the rest of the test.
    for (const char* state : {"restarting", "dead"}) {
        SCOPED_TRACE(state);
        if (std::string(state) == "restarting") {
            player().restarting = true;
        } else {
            // Cleared so that death alone has to stop the player in the second case.
            player().restarting = false;
            player().ApplyDamage(1000.0f);
        }
        const float yaw = cameraYaw();
        const eng::Vec3 moved = travel([&] {
            in().setButton("Forward", true);
            in().setAxis("Horizontal1", 1.0f);
        });
        // travel() does not reset the look axis, and left on it would carry over into the next
        // case.
        in().setAxis("Horizontal1", 0.0f);
        // Height is left out, since only movement over the ground is in question.
        EXPECT_LT(glm::length(eng::Vec3(moved.x, 0, moved.z)), 1e-3f);
        EXPECT_FLOAT_EQ(cameraYaw(), yaw);
    }
}

} // namespace
