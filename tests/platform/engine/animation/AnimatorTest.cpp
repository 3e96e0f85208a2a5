/*
 * Switches an animator between clips by setting named flags and reads the playing state from the
 * object's pose. The fixture loads one object whose states are listed in order of precedence. A
 * flag takes effect when a frame runs, so tests set flags, advance time and then look at the clip
 * name and the position. Speed, disabling and unknown names are checked in the same way.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/engine/core/Subsystems.h"
#include "platform/engine/animation/Animator.h"
#include "tests/support/TestEngine.h"

namespace {

using nlohmann::json;

// Each state's clip puts the object at its own height, so the height shows
// which state plays; "Walk" also moves along x, 1 m per second.
json civilianScene()
{
    // The order of the states decides: "Dead" beats "Walk", which beats "Idle", and the last one
    // has no parameter and plays when none of them is set. "Call" is declared but has no state.
    json animator = json::parse(R"({
        "type": "Animator",
        "parameters": ["Call"],
        "states": [
            {"parameter": "Dead", "clip": {"name": "die", "length": 0.5,
                "tracks": [{"position": [[0, 0, 1, 0], [0.5, 0, 0, 0]]}]}},
            {"parameter": "Walk", "clip": {"name": "walk", "wrap": "loop", "length": 10,
                "tracks": [{"position": [[0, 0, 2, 0], [10, 10, 2, 0]]}]}},
            {"parameter": "Idle", "clip": {"name": "idle", "wrap": "loop", "length": 1,
                "tracks": [{"position": [[0, 0, 3, 0]]}]}},
            {"clip": {"name": "stand", "wrap": "loop", "length": 1,
                "tracks": [{"position": [[0, 0, 4, 0]]}]}}
        ]})");
    return {{"objects", json::array({{{"name", "Civilian"}, {"components", json::array({animator})}}})}};
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::installSubsystems(t.engine(), {});
        t.load(civilianScene());
    }

    // Needs the scene that SetUp loads; the pointer is not checked.
    eng::Animator& animator() { return *t.object("Civilian").getComponent<eng::Animator>(); }
    eng::Vec3 pose() { return t.object("Civilian").transform().localPosition(); }

    testing_support::TestEngine t;
};

TEST_F(AnimatorTest, ParametersSelectTheClipAndTheFirstListedStateWins)
{
    t.frames(1);
    EXPECT_EQ(animator().currentClip(), "stand"); // nothing set: the state without a parameter
    EXPECT_FLOAT_EQ(pose().y, 4.0f);

    animator().setBool("Walk", true);
    t.frames(1);
    EXPECT_EQ(animator().currentClip(), "walk");
    EXPECT_FLOAT_EQ(pose().y, 2.0f);
    EXPECT_TRUE(animator().getBool("Walk"));

    animator().setBool("Idle", true); // "Walk" comes first in the list
    t.frames(1);
    EXPECT_EQ(animator().currentClip(), "walk");
    animator().setBool("Walk", false);
    t.frames(1);
    EXPECT_EQ(animator().currentClip(), "idle");
    EXPECT_FLOAT_EQ(pose().y, 3.0f);

    animator().setBool("Dead", true);
    // "Idle" is still set, but "Dead" stands before it. One second outlasts the 0.5 s clip, whose
    // height runs from 1 to 0.
    t.runFor(1.0f);
    EXPECT_EQ(animator().currentClip(), "die");
    EXPECT_FALSE(animator().isPlaying()); // a once clip holds its last pose
    EXPECT_FLOAT_EQ(pose().y, 0.0f);
}

TEST_F(AnimatorTest, SpeedZeroFreezesThePoseAndDisabledAnimatorHoldsIt)
{
    animator().setBool("Walk", true);
    t.runFor(1.0f);
    const float walked = pose().x;
    // The tolerance is a little more than one frame's travel, 1/60 m or about 0.017.
    EXPECT_NEAR(walked, 1.0f, 0.02f);
    animator().speed = 0.0f;
    t.runFor(1.0f);
    EXPECT_FLOAT_EQ(pose().x, walked);
    animator().speed = 2.0f;
    t.runFor(0.5f);
    // Half a second at double speed covers 1 m more.
    EXPECT_NEAR(pose().x, walked + 1.0f, 0.02f);

    // Flags changed while disabled are kept but not acted on: the height stays at the 2 of "walk",
    // and the first frame after enabling switches to "idle".
    animator().setEnabled(false);
    animator().setBool("Idle", true);
    animator().setBool("Walk", false);
    t.runFor(0.5f);
    EXPECT_FLOAT_EQ(pose().y, 2.0f);
    animator().setEnabled(true);
    t.frames(1);
    EXPECT_EQ(animator().currentClip(), "idle");
}

TEST_F(AnimatorTest, UnknownParameterIsAnErrorLineNotACrash)
{
    eng::LogCapture log;
    animator().setBool("Run", true);
    EXPECT_FALSE(animator().getBool("Run"));
    // One line comes from setBool and one from getBool.
    EXPECT_EQ(log.count("'Civilian': Animator has no parameter 'Run'"), 2);
    // A parameter without a state is known, and selects nothing.
    animator().setBool("Call", true);
    EXPECT_TRUE(animator().getBool("Call"));
    t.frames(1);
    EXPECT_EQ(animator().currentClip(), "stand");
    // Still the two lines from "Run", so using "Call" logged nothing.
    EXPECT_EQ(log.lines().size(), 2u);
}

} // namespace
