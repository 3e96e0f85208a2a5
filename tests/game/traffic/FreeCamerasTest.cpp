/*
 * Tests two cameras that move without a player: one circling a point, one flown by mouse and axes.
 * Both are loaded alone, stepped, and judged by their transforms.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/traffic/cameraMove.h"
#include "platform/engine.h"
#include "tests/support/SceneJson.h"
#include "tests/support/TestEngine.h"

namespace {

using namespace testing_support;

TEST(OrbitCameraTest, CirclesWhereItsTargetStoodAtTwentyDegreesASecondTimesItsSpeed)
{
    TestEngine t;
    t.load(scene({object("Statue", {5, 0, 5}, nlohmann::json::array()),
                  object("Orbit", {5, 3, -5}, {component("MovementCamera", {{"target", "Statue"}, {"speedMove", 2}})})}));
    // The camera takes its centre in this frame, so the statue must not move earlier.
    t.frames(1);
    t.object("Statue").transform().setPosition({100, 0, 100}); // the centre was taken at the start
    t.runFor(1.0f);
    const eng::Vec3 at = t.object("Orbit").transform().position();
    EXPECT_NEAR(glm::length(eng::Vec3(at.x - 5, 0, at.z - 5)), 10.0f, 1e-3f);
    EXPECT_NEAR(at.y, 3.0f, 1e-4f);
    // The camera starts at z -5, straight behind the centre, where this angle is 0. One second at
    // 20 degrees times speed 2 gives 40, and the tolerance of 0.8 allows for one frame's turn of
    // about 0.67.
    const float turned = glm::degrees(std::atan2(-(at.x - 5), -(at.z - 5)));
    EXPECT_NEAR(turned, 40.0f, 0.8f);
    EXPECT_NEAR(t.object("Orbit").transform().eulerAngles().y, 40.0f, 0.8f) << "it turns as it goes round";
}

TEST(FreeFlyCameraTest, MouseTurnsItAndTheMoveAxesFlyItAlongItsView)
{
    TestEngine t;
    t.load(scene({object("Fly", {0, 0, 0}, {component("cameraMove", {{"rSpeed", 3}, {"mSpeed", 20}})})}));
    auto& in = t.engine().input();
    in.setAxis("Mouse X", 10.0f);
    in.setAxis("Mouse Y", 5.0f);
    t.frames(1);
    const auto* fly = t.object("Fly").getComponent<sniper::cameraMove>();
    EXPECT_FLOAT_EQ(fly->X, 30.0f);
    EXPECT_FLOAT_EQ(fly->Y, 15.0f);
    const eng::Transform& self = t.object("Fly").transform();
    EXPECT_NEAR(self.eulerAngles().y, 30.0f, 1e-3f);
    // A pitch of 15 degrees gives a forward y of about 0.26.
    EXPECT_GT(self.forward().y, 0.2f) << "the mouse going up pitches the view up";

    // Left on, the mouse would turn the view again during the measured frame.
    in.setAxis("Mouse X", 0.0f);
    in.setAxis("Mouse Y", 0.0f);
    const eng::Vec3 before = self.position();
    const eng::Vec3 forward = self.forward();
    in.setAxis("Vertical", 1.0f);
    t.frames(1);
    EXPECT_NEAR(glm::dot(self.position() - before, forward), 20.0f * TestEngine::kFrame, 1e-4f);
}

} // namespace
