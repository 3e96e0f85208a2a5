/*
 * Drives a simulated car on a flat road and checks its speed, path and balance within tolerances.
 * The fixture builds the scene and lets the car settle; drive() then feeds it demands frame by
 * frame and records the extremes it saw. Those extremes add up over all drive() calls of one test,
 * and each test starts with a fresh fixture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/engine.h"
#include "platform/vehicle_physics.h"
#include "tests/support/SceneJson.h"
#include "tests/support/TestEngine.h"

namespace {

using namespace testing_support;
using nlohmann::json;

constexpr int kVehicleLayer = 8;

// A flat square of road with a car standing on it, facing +Z.
class VehicleControllerTest : public ::testing::Test {
protected:
    VehicleControllerTest() : t({}, 1234, true)
    {
        // The road is 1 thick and centred at -0.5, so its top is y = 0. The car's box starts with
        // its underside at 0.6 + 0.35 - 0.45 = 0.5 and drops from there.
        t.load(scene({
            object("Road", {0, -0.5, 0}, {component("BoxCollider", {{"size", {2000, 1, 2000}}})}),
            object("Car", {0, 0.6, 0},
                   {component("Rigidbody", {{"mass", 1200}}),
                    component("BoxCollider", {{"center", {0, 0.35, 0}}, {"size", {1.8, 0.9, 4.2}}}),
                    component("VehicleController")},
                   {{"layer", kVehicleLayer}}),
        }));
        car = t.object("Car").getComponent<eng::VehicleController>();
        t.runFor(1.0f); // settles on its springs
    }

    // Holds the demands for `seconds`, watching the car every frame.
    void drive(float seconds, float steer, float throttle, float brake = 0.0f, float handbrake = 0.0f)
    {
        // The cast drops any part of a frame; asking for exactly kFrame gives one frame, which the
        // circle test relies on.
        const int frames = static_cast<int>(seconds / TestEngine::kFrame);
        for (int i = 0; i < frames; ++i) {
            car->setInput(steer, throttle, brake, handbrake);
            t.frames(1);
            const eng::Transform& body = t.object("Car").transform();
            lowest = std::min(lowest, body.position().y);
            leastUpright = std::min(leastUpright, body.up().y);
            fastest = std::max(fastest, car->forwardSpeed());
        }
    }

    // Heading in degrees, 0 along +Z and 90 along +X; it jumps between 180 and -180, so headings
    // can't simply be subtracted.
    float yaw() const
    {
        const eng::Vec3 f = car->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }

    TestEngine t;
    eng::VehicleController* car = nullptr;
    // The extremes start where the first watched frame can replace them; 1 is the most an upright
    // car's up().y can reach. Settling isn't watched.
    float lowest = 1e9f;
    float leastUpright = 1.0f;
    float fastest = -1e9f;
};

TEST_F(VehicleControllerTest, StandsOnItsFourWheels)
{
    EXPECT_EQ(car->wheelsOnGround(), 4);
    EXPECT_NEAR(car->forwardSpeed(), 0.0f, 0.05f);
    EXPECT_GT(t.object("Car").transform().position().y, 0.2f);
}

// A town car: the pull falls with speed and meets the air's drag a little
// over 70 km/h.
TEST_F(VehicleControllerTest, FullThrottleOnAStraightTopsOutNearSeventyKph)
{
    drive(20.0f, 0.0f, 1.0f);
    const eng::Vec3 at = t.object("Car").transform().position();
    // Speeds are in metres per second, and 3.6 turns them into km/h: 68 km/h is about 18.9 m/s.
    EXPECT_GT(fastest * 3.6f, 68.0f);
    EXPECT_LT(fastest * 3.6f, 75.0f);
    EXPECT_GT(at.z, 200.0f);
    EXPECT_LT(std::abs(at.x), 2.0f) << "a straight run stays straight";
    EXPECT_GT(lowest, 0.2f) << "never sinks into the road";
    EXPECT_GT(leastUpright, 0.97f);

    drive(6.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(car->forwardSpeed(), 0.0f, 0.1f) << "the brakes stop it";
}

TEST_F(VehicleControllerTest, FullLockAtHalfThrottleDrivesATightCircleWithoutRollingOver)
{
    // Gets the car into its circle before anything is measured.
    drive(4.0f, 1.0f, 0.5f);
    const float startYaw = yaw();
    const eng::Vec3 start = t.object("Car").transform().position();
    float turned = 0.0f, travelled = 0.0f, last = startYaw;
    eng::Vec3 prev = start;
    for (int i = 0; i < 240; ++i) {
        drive(TestEngine::kFrame, 1.0f, 0.5f);
        // Adding up the small turn of each frame lets the total pass a full circle.
        turned += eng::deltaAngle(last, yaw());
        last = yaw();
        const eng::Vec3 now = t.object("Car").transform().position();
        travelled += glm::length(now - prev);
        prev = now;
    }
    EXPECT_GT(turned, 0.0f) << "steering right turns the car clockwise seen from above";
    // Arc length over angle in radians: 60 m travelled in a full turn would be a radius of about
    // 9.5 m.
    const float radius = travelled / glm::radians(turned);
    EXPECT_GT(radius, 3.5f);
    EXPECT_LT(radius, 15.0f);
    EXPECT_GT(lowest, 0.2f);
    EXPECT_GT(leastUpright, 0.9f) << "no roll-over";
    EXPECT_EQ(car->wheelsOnGround(), 4);
}

TEST_F(VehicleControllerTest, FullLockAtTopSpeedStaysOnItsWheels)
{
    drive(8.0f, 0.0f, 1.0f);
    drive(3.0f, -1.0f, 1.0f);
    drive(3.0f, 1.0f, 0.0f, 0.0f, 1.0f);
    // An up().y of 0.85 is a lean of about 32 degrees, more than the other runs allow.
    EXPECT_GT(leastUpright, 0.85f);
    EXPECT_GT(lowest, 0.2f);
}

TEST_F(VehicleControllerTest, ReverseDemandBacksUpAtAWalkingPace)
{
    drive(8.0f, 0.0f, -1.0f);
    // Backing up reads as negative speed; the bounds are 18 and 30.6 km/h.
    EXPECT_LT(car->forwardSpeed(), -5.0f);
    EXPECT_GT(car->forwardSpeed(), -8.5f);
}

TEST_F(VehicleControllerTest, ResetPutsAnUpsideDownCarBackOnItsWheelsAtRest)
{
    drive(3.0f, 0.0f, 1.0f);
    eng::Transform& body = t.object("Car").transform();
    body.setRotation(eng::quatFromEuler({0, 40, 180}));
    body.setPosition(body.position() + eng::Vec3(5, 2, 0));
    // Clears the full throttle left from the drive, so it can't push the car after the reset.
    car->setInput(0, 0, 0, 0);
    t.frames(30);
    car->reset();
    // Read before another frame runs, so reset() itself must have turned the body upright.
    EXPECT_NEAR(body.up().y, 1.0f, 1e-4f);
    t.runFor(1.5f);
    EXPECT_EQ(car->wheelsOnGround(), 4);
    EXPECT_GT(body.up().y, 0.99f);
    EXPECT_NEAR(car->forwardSpeed(), 0.0f, 0.2f);
}

TEST_F(VehicleControllerTest, DemandsBeyondTheirRangeAreClamped)
{
    // Throttle reaches down to -1 because it also asks for reverse; NAN has to come out as no
    // demand.
    car->setInput(3.0f, -7.0f, 2.0f, NAN);
    EXPECT_EQ(car->steerDemand(), 1.0f);
    EXPECT_EQ(car->throttleDemand(), -1.0f);
    EXPECT_EQ(car->brakeDemand(), 1.0f);
    EXPECT_EQ(car->handbrakeDemand(), 0.0f);
}

} // namespace
