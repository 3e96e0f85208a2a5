/*
 * Checks how driver input becomes throttle, brake, steering and a reset of the car. The pedal
 * rules are tested on a bare VehicleStandardInput by calling pedalsAt directly. The other tests
 * load a car with a VehicleController onto a road and run frames, so that demands travel from the
 * input fields or the engine's axis and keys through the component to the controller.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "game/traffic/VehicleStandardInput.h"
#include "platform/engine.h"
#include "platform/vehicle_physics.h"
#include "tests/support/SceneJson.h"
#include "tests/support/TestEngine.h"

namespace {

using namespace testing_support;
using sniper::VehicleStandardInput;

TEST(VehicleStandardInputTest, ForwardAndReverseDemandsBecomeThrottleAndBrakeBySpeed)
{
    struct Case {
        const char* what;
        bool continuous;
        bool control;
        float speed, forward, reverse;
        float throttle, brake;
    };
    // In continuous mode the sign of the speed decides. At -2 a forward demand of 1 brakes, but
    // -0.05 counts as rest, so 0.8 drives. From rest, a reverse demand of 0.5 becomes throttle
    // -0.5. With separate pedals both demands pass through whatever the speed, unless Control is
    // held: then the reverse demand 0.4 becomes throttle -0.4 and the brake is released.
    const Case cases[] = {
        {"at rest, forward", true, false, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f},
        {"rolling back, forward brakes first", true, false, -2.0f, 1.0f, 0.0f, 0.0f, 1.0f},
        {"at rest, reverse drives backwards", true, false, 0.0f, 0.0f, 0.5f, -0.5f, 0.0f},
        {"moving forward, reverse brakes", true, false, 5.0f, 0.2f, 0.7f, 0.2f, 0.7f},
        {"at rest, nothing held", true, false, 0.05f, 0.05f, 0.0f, 0.0f, 0.0f},
        {"rolling back slowly, forward drives", true, false, -0.05f, 0.8f, 0.0f, 0.8f, 0.0f},
        {"separate pedals", false, false, -3.0f, 0.6f, 0.4f, 0.6f, 0.4f},
        {"separate pedals, Control reverses", false, true, 3.0f, 0.6f, 0.4f, -0.4f, 0.0f},
    };
    VehicleStandardInput input;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        input.continuousForwardAndReverse = c.continuous;
        input.forwardInput = c.forward;
        input.reverseInput = c.reverse;
        const auto p = input.pedalsAt(c.speed, c.control);
        EXPECT_FLOAT_EQ(p.throttle, c.throttle);
        EXPECT_FLOAT_EQ(p.brake, c.brake);
    }
}

// A car on a road, with the engine off a phone or on one.
class VehicleInputOnACarTest : public ::testing::Test {
protected:
    // Replaces the whole engine, because the phone setting is passed to its constructor. Pointers
    // from an earlier build die with the old engine, so input and car are fetched again. The
    // road's top lies at y = 0 and the car's box starts half a metre above it.
    void build(bool phone = false)
    {
        engine = std::make_unique<TestEngine>(std::filesystem::path{}, 1234, true, phone);
        engine->load(scene({object("Road", {0, -0.5, 0}, {component("BoxCollider", {{"size", {200, 1, 200}}})}),
                            object("Car", {0, 0.6, 0},
                                   {component("Rigidbody", {{"mass", 1200}}),
                                    component("BoxCollider", {{"center", {0, 0.35, 0}}, {"size", {1.8, 0.9, 4.2}}}),
                                    component("VehicleController"), component("VehicleStandardInput")},
                                   {{"layer", 8}})}));
        input = engine->object("Car").getComponent<VehicleStandardInput>();
        car = engine->object("Car").getComponent<eng::VehicleController>();
    }

    std::unique_ptr<TestEngine> engine;
    VehicleStandardInput* input = nullptr;
    eng::VehicleController* car = nullptr;
};

TEST_F(VehicleInputOnACarTest, TakesTheControllerOnItsObjectAndSteersFromTheAxisOnlyOffPhones)
{
    for (const bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone" : "desktop");
        build(phone);
        // The scene names no target, so the component must have found the controller on its own
        // object.
        ASSERT_EQ(input->target, car);
        engine->engine().input().setAxis("Horizontal", 3.0f);
        input->forwardInput = 1.0f;
        // This value survives only on a phone; elsewhere the axis value of 3 is clamped to 1 and
        // overwrites it.
        input->steerInput = -0.25f;
        engine->frames(3);
        const float steer = phone ? -0.25f : 1.0f; // off phones the axis, clamped, wins
        EXPECT_FLOAT_EQ(input->steerInput, steer);
        EXPECT_FLOAT_EQ(car->steerDemand(), steer);
        EXPECT_FLOAT_EQ(car->throttleDemand(), 1.0f);
    }
}

TEST_F(VehicleInputOnACarTest, ResetKeyResetsOnceOnTheNextPhysicsStep)
{
    build();
    TestEngine& t = *engine;
    t.runFor(1.0f);
    eng::Transform& body = t.object("Car").transform();
    // A roll of 150 degrees overturns the car: its up vector gets a y of cos 150, about -0.87.
    body.setRotation(eng::quatFromEuler({0, 30, 150}));
    t.engine().input().setKey("return", true);
    t.frames(1);
    t.engine().input().setKey("return", false);
    // The one frame may or may not have included a physics step, so the request is either still
    // waiting or already carried out.
    EXPECT_TRUE(input->m_doReset || body.up().y > 0.99f);
    t.frames(2);
    EXPECT_FALSE(input->m_doReset);
    EXPECT_GT(body.up().y, 0.99f);
    body.setRotation(eng::quatFromEuler({0, 30, 150}));
    t.frames(5);
    EXPECT_LT(body.up().y, 0.0f) << "carried out once: holding no key resets nothing more";
}

} // namespace
