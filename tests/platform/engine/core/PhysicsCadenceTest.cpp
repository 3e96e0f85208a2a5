/*
 * Counts physics steps through a component in a small scene, at normal, zero and double time
 * scale.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "tests/support/TestEngine.h"

namespace {

// Shared by the component and the test, which resets it after loading.
int physicsSteps = 0;

class StepCounter : public eng::Component {
protected:
    void onPhysicsStep() override
    {
        ++physicsSteps;
        EXPECT_FLOAT_EQ(time().deltaTime, eng::Time::fixedDeltaTime);
    }
};

const eng::Registration<StepCounter> registration("TestStepCounter");

TEST(PhysicsCadence, StepsOfTwoHundredthsOfScaledTimeAndNoneWhenFrozen)
{
    testing_support::TestEngine t;
    t.load({{"objects", {{{"name", "S"}, {"components", {{{"type", "TestStepCounter"}}}}}}}});
    physicsSteps = 0;
    t.frames(60);
    EXPECT_EQ(physicsSteps, 50);

    t.engine().setTimeScale(0.0f);
    t.frames(60);
    EXPECT_EQ(physicsSteps, 50);

    // One second at double speed is 2 / 0.02 = 100 steps, added to the 50 before.
    t.engine().setTimeScale(2.0f);
    t.frames(60);
    EXPECT_EQ(physicsSteps, 150);
}

} // namespace
