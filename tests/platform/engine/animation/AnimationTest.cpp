/*
 * Plays keyframe clips on a small rig and compares the resulting poses with values worked out from
 * the keys. A test loads the scene built by rigScene, runs a number of frames at 60 per second and
 * reads the arm's local position or a rotation. Time moves only when frames are run, so a frame
 * count fixes the expected pose. Other cases cover clips added in code, hierarchy changes,
 * playback driven by ground speed, and clip data refused at load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/engine/core/Subsystems.h"
#include "platform/engine/animation/Animation.h"
#include "tests/support/TestEngine.h"

namespace {

using eng::Vec3;
using nlohmann::json;

// "slide" moves the arm 10 m along x over 1 s and loops; "drop" lowers it
// 2 m over 0.5 s, once.
json rigScene(const json& animationFields)
{
    // The caller's fields come first and "type" and "clips" are set over them, so a test can
    // choose the default clip but not replace the clips here.
    json animation = animationFields;
    animation["type"] = "Animation";
    // The second track of "drop" has no path and so turns the rig itself. "drop" gives neither
    // wrap nor length: it plays once and ends with its last key at 0.5 s.
    animation["clips"] = json::parse(R"([
        {"name": "slide", "wrap": "loop", "length": 1,
         "tracks": [{"path": "Arm", "position": [[0, 0, 0, 0], [1, 10, 0, 0]]}]},
        {"name": "drop",
         "tracks": [{"path": "Arm", "position": [[0, 0, 0, 0], [0.5, 0, -2, 0]]},
                    {"rotation": [[0, 0, 0, 0], [0.5, 0, 90, 0]]}]}
    ])");
    json rig = json::object();
    rig["name"] = "Rig";
    rig["components"] = json::array({animation});
    rig["children"] = json::array({json{{"name", "Arm"}}});
    return {{"objects", json::array({rig})}};
}

class AnimationTest : public ::testing::Test {
protected:
    // Runs before a test loads its scene, so the subsystems are in place when the components
    // arrive.
    void SetUp() override { eng::installSubsystems(t.engine(), {}); }

    // Looks the component up on each call, so it stays right after another load. A scene with the
    // rig must be loaded first, as the pointer is not checked.
    eng::Animation& animation() { return *t.object("Rig").getComponent<eng::Animation>(); }
    Vec3 arm() { return t.object("Rig/Arm").transform().localPosition(); }

    testing_support::TestEngine t;
};

TEST_F(AnimationTest, DefaultClipPlaysByItselfAndLoops)
{
    t.load(rigScene({{"clip", "slide"}}));
    EXPECT_TRUE(animation().isPlaying("slide"));
    // 15 frames are 0.25 s, a quarter of the 10 m slide.
    t.frames(15);
    EXPECT_NEAR(arm().x, 2.5f, 1e-3f);
    t.frames(60); // a whole lap later it is back at the same place
    EXPECT_NEAR(arm().x, 2.5f, 1e-3f);
    EXPECT_TRUE(animation().isPlaying());
}

TEST_F(AnimationTest, OnceClipEndsOnItsLastPose)
{
    t.load(rigScene({{"clip", "slide"}, {"playAutomatically", false}}));
    EXPECT_FALSE(animation().isPlaying());
    ASSERT_TRUE(animation().play("drop"));
    t.frames(15);
    EXPECT_TRUE(animation().isPlaying("drop"));
    // 0.25 s is half of the clip: half of -2 m, and below half of the 90 degree turn.
    EXPECT_NEAR(arm().y, -1.0f, 1e-3f);
    EXPECT_NEAR(t.object("Rig").transform().localEulerAngles().y, 45.0f, 1e-2f);
    // 0.75 s in all, past the end at 0.5 s.
    t.frames(30);
    EXPECT_FALSE(animation().isPlaying());
    EXPECT_FALSE(animation().isPlaying("drop"));
    // Compared exactly, because the ended clip rests on its last key and not on a blend of two.
    EXPECT_EQ(arm(), Vec3(0, -2, 0));
    // Played again once it has ended, it starts over.
    ASSERT_TRUE(animation().play("drop"));
    t.frames(15);
    EXPECT_NEAR(arm().y, -1.0f, 1e-3f);
}

TEST_F(AnimationTest, AskingForThePlayingClipAgainDoesNotRewindIt)
{
    t.load(rigScene({{"clip", "slide"}}));
    // 30 frames are 0.5 s, so 5 m. Were each call to rewind the clip, the arm would stay within a
    // frame's travel of the start, about 0.17 m.
    for (int i = 0; i < 30; ++i) {
        animation().play("slide");
        t.frames(1);
    }
    EXPECT_NEAR(arm().x, 5.0f, 1e-3f);
}

TEST_F(AnimationTest, ClipsStandStillAtTimeScaleZero)
{
    t.load(rigScene({{"clip", "slide"}}));
    t.frames(15);
    t.engine().setTimeScale(0.0f);
    // At normal speed these frames would carry the arm on to 7.5 m.
    t.frames(30);
    EXPECT_NEAR(arm().x, 2.5f, 1e-3f);
}

TEST_F(AnimationTest, StopHoldsThePoseAndUnknownClipIsAnError)
{
    t.load(rigScene({{"clip", "slide"}}));
    t.frames(15);
    animation().stop();
    // The arm would be at 5 m by now if the clip still ran.
    t.frames(15);
    EXPECT_NEAR(arm().x, 2.5f, 1e-3f);
    EXPECT_FALSE(animation().isPlaying());

    eng::LogCapture log;
    EXPECT_FALSE(animation().play("fly"));
    EXPECT_TRUE(log.contains("'Rig': Animation has no clip named 'fly'"));
}

TEST_F(AnimationTest, ClipBuiltInCodePlays)
{
    t.load(rigScene({{"playAutomatically", false}}));
    eng::AnimationClip spin("spin", 1.0f, eng::WrapMode::Loop);
    // The keys are blended as angles, not as orientations: 0 and 360 face the same way, yet a
    // quarter of the second gives 90 degrees.
    spin.track("Arm").rotation = {{0.0f, Vec3(0)}, {1.0f, Vec3(0, 360, 0)}};
    ASSERT_TRUE(animation().addClip(spin));
    eng::LogCapture log;
    EXPECT_FALSE(animation().addClip(spin)); // the name is taken
    EXPECT_TRUE(log.contains("'Rig': Animation already has a clip named 'spin'"));
    ASSERT_TRUE(animation().play("spin"));
    t.frames(15);
    EXPECT_NEAR(t.object("Rig/Arm").transform().localEulerAngles().y, 90.0f, 1e-2f);
}

// A clip finds its children once, and again whenever the hierarchy changes.
TEST_F(AnimationTest, MissingChildIsReportedOnceAndOneThatComesIsAnimated)
{
    t.load(rigScene({{"clip", "slide"}}));
    eng::LogCapture log;
    // The track looks for its child by name, so the rename takes its target away; ten frames must
    // still give just one message.
    t.object("Rig/Arm").setName("Hand");
    t.frames(10);
    EXPECT_EQ(log.count("'Rig': clip 'slide' animates 'Arm', which is not there"), 1);

    // Noted before a new "Arm" appears. An unchanged x afterwards shows that the track has let go
    // of the renamed object.
    const float handX = t.object("Rig/Hand").transform().localPosition().x;
    t.scene().createObject("Arm", &t.object("Rig"));
    t.frames(10);
    EXPECT_NE(arm().x, 0.0f);
    EXPECT_EQ(t.object("Rig/Hand").transform().localPosition().x, handX);
}

// A stride made for 4 m/s, on an object moved over the ground by hand: the
// cycle runs as fast as the object goes, up to three times its own pace; a
// clip without a ground speed keeps its own; climbing does not count.
TEST_F(AnimationTest, AGaitClipPlaysAtTheRateOfTheGroundSpeed)
{
    // rate is the expected playRate and armX the expected place on the 10 m slide.
    struct Case {
        const char* what;
        float groundSpeed;
        Vec3 velocity;
        float rate;
        float armX; // after the standing frame and half a second of motion
    };
    // At half speed, 0.5 s * 2/4 * 10 m gives 2.5 m. The climb counts only the 2 m/s along the
    // ground; its full speed of about 3.6 m/s would give a rate of 0.9. The jump asks for 400/4 =
    // 100 and is held to 3. The last case also counts the standing frame, hence 31 frames.
    const Case cases[] = {
        {"standing", 4, {0, 0, 0}, 0.0f, 0.0f},
        {"a chase at half the stride's speed", 4, {0, 0, 2}, 0.5f, 2.5f},
        {"the stride's own speed, sideways", 4, {4, 0, 0}, 1.0f, 5.0f},
        {"a climb is no faster over the ground", 4, {0, 3, 2}, 0.5f, 2.5f},
        {"a jump across the map", 4, {0, 0, 400}, 3.0f, 5.0f},        // 1.5 s into a 1 s loop
        {"not a gait", 0, {0, 0, 2}, 1.0f, 10.0f * 31.0f / 60.0f}, // its own pace from the first frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json doc = rigScene({{"clip", "slide"}});
        // Patches the parsed scene: "slide" is the first clip of the rig's first component.
        doc["objects"][0]["components"][0]["clips"][0]["groundSpeed"] = c.groundSpeed;
        t.load(doc);
        // Taken after the load, since each case brings a new rig.
        eng::Transform& rig = t.object("Rig").transform();
        t.frames(1); // the first step has nothing to measure the speed by
        for (int i = 0; i < 30; ++i) {
            // Moved before the frame runs, so that the frame sees a step of velocity times frame
            // time and measures the speed intended.
            rig.setPosition(rig.position() + c.velocity * testing_support::TestEngine::kFrame);
            t.frames(1);
        }
        EXPECT_NEAR(animation().playRate(), c.rate, 1e-3f);
        EXPECT_NEAR(arm().x, c.armX, 1e-2f);
    }
}

TEST_F(AnimationTest, FaultyClipDataIsRejectedAtLoad)
{
    // Each clip list is paired with a piece of the message that must name its fault, so being
    // refused for another reason does not pass.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"([{"name": "a", "wrap": "bounce"}])", "\"once\" or \"loop\""},
        {R"([{"name": "a", "tracks": [{"position": [[1, 0, 0, 0], [0.5, 0, 0, 0]]}]}])", "comes before"},
        {R"([{"name": "a", "tracks": [{"position": [[0, 0, 0]]}]}])", "[time, x, y, z]"},
        {R"([{"name": "a", "length": -1}])", "negative"},
        {R"([{"name": "a", "groundSpeed": -4}])", "groundSpeed -4 is negative"},
        {R"([{"name": "a", "speed": 2}])", "unknown key 'speed'"},
        {R"([{"name": "a"}, {"name": "a"}])", "a second clip named 'a'"},
        {R"([{"length": 1}])", "\"name\""},
    };
    for (const auto& [clips, problem] : cases) {
        json doc = {{"objects",
                     json::array({{{"name", "Rig"},
                                   {"components", json::array({{{"type", "Animation"}, {"clips", json::parse(clips)}}})}}})}};
        try {
            t.load(doc);
            // Reached only if the load went through. It records the failure without stopping, so
            // the remaining cases still run.
            ADD_FAILURE() << "accepted " << clips;
        } catch (const eng::SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(problem), std::string::npos) << e.what();
        }
    }
}

} // namespace
