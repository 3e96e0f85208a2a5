/*
 * Checks that on-screen buttons, keyboard and pad end up in the same fields of the vehicle input.
 * A car with just that component and a set of controls pointing at it are loaded, the controls are
 * pressed or axes set, and the fields are read after some frames. Touch controls are tried as
 * phone and as desktop, since steering takes a different route on each.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "game/traffic/DrivingControls.h"
#include "game/traffic/VehicleStandardInput.h"
#include "platform/engine.h"
#include "tests/support/SceneJson.h"
#include "tests/support/TestEngine.h"

namespace {

using namespace testing_support;

// The on-screen controls of a car that is not there to move: only the input fields matter.
class DrivingControlsTest : public ::testing::Test {
protected:
    // Each call replaces the engine, so controls and input, which point into its scene, hold good
    // only until the next call.
    void build(bool phone)
    {
        engine = std::make_unique<TestEngine>(std::filesystem::path{}, 1234, false, phone);
        engine->load(scene({object("Car", {0, 0, 0}, {component("VehicleStandardInput")}),
                            object("Controls", {0, 0, 0}, {component("DrivingControls", {{"vehicleInput", "Car"}})})}));
        engine->frames(1);
        controls = engine->object("Controls").getComponent<sniper::DrivingControls>();
        input = engine->object("Car").getComponent<sniper::VehicleStandardInput>();
    }

    std::unique_ptr<TestEngine> engine;
    sniper::DrivingControls* controls = nullptr;
    sniper::VehicleStandardInput* input = nullptr;
};

TEST_F(DrivingControlsTest, HeldButtonsFeedTheVehicleInputAndLettingGoClearsThem)
{
    for (const bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone" : "desktop");
        build(phone);
        eng::Input& in = engine->engine().input();
        controls->Accelerate(true);
        controls->Handbrake(true);
        controls->SteerRight(true);
        // Half a second is twice what the steering needs to reach full lock.
        engine->runFor(0.5f);
        EXPECT_FLOAT_EQ(input->forwardInput, 1.0f);
        EXPECT_FLOAT_EQ(input->handbrakeInput, 1.0f);
        // Full lock after a quarter of a second: on a phone straight into the field, elsewhere through the axis.
        EXPECT_FLOAT_EQ(phone ? input->steerInput : in.axis("Horizontal"), 1.0f);
        controls->Accelerate(false);
        controls->Handbrake(false);
        controls->SteerRight(false);
        // The brake goes down in the same frame in which the accelerator is let go, so one frame
        // must clear forward and raise reverse.
        controls->BrakeOrReverse(true);
        engine->frames(1);
        EXPECT_FLOAT_EQ(input->forwardInput, 0.0f);
        EXPECT_FLOAT_EQ(input->reverseInput, 1.0f);
        EXPECT_FLOAT_EQ(input->handbrakeInput, 0.0f);
        EXPECT_FLOAT_EQ(phone ? input->steerInput : in.axis("Horizontal"), 0.0f) << "back to the middle at once";
    }
}

TEST_F(DrivingControlsTest, TheKeyboardAndPadDriveTheSameFields)
{
    build(false);
    eng::Input& in = engine->engine().input();
    // A negative Vertical arrives as a positive reverse of 1, while Throttle fills forward with
    // 0.4; neither cancels the other.
    in.setAxis("Vertical", -1.0f);
    in.setAxis("Throttle", 0.4f);
    in.setButton("Handbrake", true);
    engine->frames(1);
    EXPECT_FLOAT_EQ(input->forwardInput, 0.4f);
    EXPECT_FLOAT_EQ(input->reverseInput, 1.0f);
    EXPECT_FLOAT_EQ(input->handbrakeInput, 1.0f);
}

} // namespace
