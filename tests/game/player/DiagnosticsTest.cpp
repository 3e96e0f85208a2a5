/*
 * Checks a frame-time display, flickering lights and a trigger that arms a climbing edge. The
 * tests build small JSON scenes, step frames and read the components, texts and log lines that
 * result. The display smooths its value by moving a tenth of the way to the newest frame time, so
 * after n steady frames of 16.667 ms it holds 16.667 * (1 - 0.9^n). The frame counts in its tests
 * follow from that.
 */
#include <cmath>
#include <limits>

#include "game/player/EdgeClimbTriggerActivate.h"
#include "game/hud/FPSDisplay.h"
#include "game/props/Lightflicker.h"
#include "game/state/PlayerSettings.h"
#include "platform/engine/core/Noise.h"
#include "tests/game/player/PropsFixture.h"

namespace props_test {
namespace {

using DiagnosticsTest = PropsTest;

// The frame-time display with the player's setting that shows it.
class FrameTimeTest : public PropsTest {
protected:
    // Written before the scene loads; without it the readout stays empty and no label is drawn.
    void SetUp() override { sniper::PlayerSettings(t.engine().settings()).set(sniper::Setting::ShowFrameTime, 1); }
};

json display(json fields = json::object())
{
    // Callers may add other fields, such as text, but a fpsText of their own is overwritten here.
    fields["fpsText"] = "Canvas/Readout";
    return scene({object("Canvas", {0, 0, 0}, {component("Canvas")},
                         {{"children", {object("Readout", {0, 0, 0}, {component("Text")})}}}),
                  object("Stats", {0, 0, 0}, {component("FPSDisplay", fields)})});
}

TEST_F(DiagnosticsTest, FrameTimeFormatsMillisecondsWithOneDecimalAndFramesWithNone)
{
    struct Case {
        float msec, fps;
        const char* text;
    };
    // 4.04 ms shows both roundings: down to 4.0 for the time, and from 247.52 up to 248 for the
    // rate. A frame of no time has an infinite rate, printed as inf.
    const std::vector<Case> cases{
        {16.6667f, 60.0f, "16.7 ms (60 fps)"},
        {33.3333f, 30.0f, "33.3 ms (30 fps)"},
        {4.04f, 247.5247f, "4.0 ms (248 fps)"},
        {0.0f, std::numeric_limits<float>::infinity(), "0.0 ms (inf fps)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sniper::FPSDisplay::format(c.msec, c.fps), c.text);
    }
}

TEST_F(FrameTimeTest, SteadyFramesConvergeOnSixtyFramesPerSecond)
{
    t.load(display());
    auto& stats = get<sniper::FPSDisplay>("Stats");
    auto& readout = get<eng::Text>("Canvas/Readout");
    t.frames(1);
    // One tenth of the way from 0 on the first frame.
    EXPECT_NEAR(stats.msec, 1.6667f, 1e-3f);
    t.frames(49);
    EXPECT_NEAR(stats.msec, 16.667f, 0.1f);
    EXPECT_NEAR(stats.fps, 60.0f, 0.5f);
    // After 50 frames 0.9^50 is about 0.005, so the value is near 16.58 ms. The rate already
    // rounds to 60, but the time would still print as 16.6, hence only the part in brackets is
    // compared.
    EXPECT_EQ(readout.text.substr(readout.text.find('(')), "(60 fps)");
    // At 70 frames the value is about 16.66 ms, which prints as 16.7.
    t.frames(20);
    EXPECT_EQ(readout.text, "16.7 ms (60 fps)");
    EXPECT_FLOAT_EQ(stats.fps, 1.0f / stats.deltaTime);
}

TEST_F(FrameTimeTest, APausedGameShowsTheRealFrameTime)
{
    t.load(display());
    // A scale of 0 stops game time, so the display has to measure unscaled time to reach 16.7 ms
    // here.
    t.engine().setTimeScale(0.0f);
    t.frames(70);
    EXPECT_EQ(get<eng::Text>("Canvas/Readout").text, "16.7 ms (60 fps)");
}

// A view drawn below the window's pixels, by the player or the dynamic scale, says so.
TEST_F(FrameTimeTest, AViewDrawnSmallerShowsItsScale)
{
    t.load(display());
    t.engine().uiDrawList().renderScale = 0.7f;
    t.frames(70);
    EXPECT_EQ(get<eng::Text>("Canvas/Readout").text, "16.7 ms (60 fps), view 70 %");
}

TEST_F(FrameTimeTest, AFirstFrameOfNoTimeShowsInfiniteFramesPerSecond)
{
    t.load(display());
    // The frame lasts 0 seconds, so the smoothed time stays 0 and the rate is 1 / 0, which is
    // infinity in float arithmetic.
    t.engine().frame(0.0f);
    EXPECT_EQ(get<sniper::FPSDisplay>("Stats").deltaTime, 0.0f);
    EXPECT_EQ(get<eng::Text>("Canvas/Readout").text, "0.0 ms (inf fps)");
}

TEST_F(FrameTimeTest, LabelRunsAlongTheTopInDarkBlue)
{
    struct Case {
        int width, height;
        float labelHeight;
    };
    // The expected height is 2 % of the window's, cut to a whole number: 720 gives 14.4 and so 14,
    // 1080 gives 21.6 and so 21.
    for (const Case& c : {Case{1280, 720, 14}, Case{800, 450, 9}, Case{2400, 1080, 21}}) {
        SCOPED_TRACE(c.height);
        t.engine().uiDrawList().windowWidth = c.width;
        t.engine().uiDrawList().windowHeight = c.height;
        t.load(display({{"text", "build 42"}}));
        t.frames(1);
        const auto& labels = t.engine().gui().labels();
        ASSERT_EQ(labels.size(), 1u);
        const eng::Gui::Label& label = labels[0];
        EXPECT_EQ(label.text, "build 42");
        EXPECT_EQ(label.rect.x, 0.0f);
        EXPECT_EQ(label.rect.y, 0.0f);
        EXPECT_EQ(label.rect.width, static_cast<float>(c.width));
        EXPECT_EQ(label.rect.height, c.labelHeight);
        EXPECT_EQ(label.fontSize, static_cast<int>(c.labelHeight));
        EXPECT_EQ(label.alignment, eng::TextAnchor::UpperLeft);
        EXPECT_EQ(label.color, (eng::Color{0.0f, 0.0f, 0.5f, 1.0f}));
    }
}

// Uses the plain fixture, which does not turn the setting on, so the display starts hidden. A
// press of F3 flips the stored setting together with the readout.
TEST_F(DiagnosticsTest, FrameTimeIsHiddenUntilTheSettingOrF3ShowsIt)
{
    t.load(display({{"text", "build 42"}}));
    auto& readout = get<eng::Text>("Canvas/Readout");
    t.frames(30);
    EXPECT_EQ(readout.text, "");
    EXPECT_TRUE(t.engine().gui().labels().empty());

    t.engine().input().setKey("f3", true);
    t.frames(1);
    EXPECT_NE(readout.text, "") << "F3 shows it in the frame it is pressed";
    EXPECT_EQ(t.engine().gui().labels().size(), 1u);
    EXPECT_TRUE(sniper::PlayerSettings(t.engine().settings()).on(sniper::Setting::ShowFrameTime));

    // The key is let go for a frame so that the next press counts as a new one.
    t.engine().input().setKey("f3", false);
    t.frames(1);
    t.engine().input().setKey("f3", true);
    t.frames(1);
    EXPECT_EQ(readout.text, "");
    EXPECT_FALSE(sniper::PlayerSettings(t.engine().settings()).on(sniper::Setting::ShowFrameTime));
}

TEST_F(DiagnosticsTest, MissingReadoutIsReportedOnce)
{
    t.load(scene({object("Stats", {0, 0, 0}, {component("FPSDisplay")})}));
    t.frames(30);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("object 'Stats'"), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find("fpsText is not set"), std::string::npos) << log.lines()[0].text;
    // The smoothing goes on without a readout: 30 frames give about 15.96 ms.
    EXPECT_NEAR(get<sniper::FPSDisplay>("Stats").msec, 16.667f * (1.0f - std::pow(0.9f, 30.0f)), 1e-3f);
}

json flickering(const std::string& name, bool withLight = true)
{
    json parts = {component("Lightflicker", {{"minFlickerIntensity", 1}, {"maxFlickerIntensity", 3}})};
    if (withLight) {
        parts.push_back(component("Light", {{"lightType", "point"}}));
    }
    return object(name, {0, 0, 0}, parts);
}

TEST_F(DiagnosticsTest, LightsFollowTheirOwnRowOfNoise)
{
    t.load(scene({flickering("LampA"), flickering("LampB")}));
    auto& a = get<sniper::Lightflicker>("LampA");
    auto& b = get<sniper::Lightflicker>("LampB");
    int differing = 0;
    for (int i = 0; i < 60; ++i) {
        t.frames(1);
        const auto now = static_cast<float>(t.engine().time().time);
        for (sniper::Lightflicker* f : {&a, &b}) {
            EXPECT_GE(f->randomintensity, 0.0f);
            EXPECT_LE(f->randomintensity, 6.0f);
            ASSERT_EQ(f->mylight, f->getComponent<eng::Light>());
            // The lamp's random number picks a row of the noise and the time moves along it. With
            // limits 1 and 3 the intensity is 1 + 2 * noise, so a noise of 0.5 gives 2.
            EXPECT_FLOAT_EQ(f->mylight->intensity, 1.0f + 2.0f * eng::perlinNoise(f->randomintensity, now));
            EXPECT_GE(f->mylight->intensity, 1.0f);
            EXPECT_LE(f->mylight->intensity, 3.0f);
        }
        differing += a.mylight->intensity != b.mylight->intensity ? 1 : 0;
    }
    EXPECT_NE(a.randomintensity, b.randomintensity);
    // Two rows can meet at the same value now and then, so a few equal frames out of 60 are
    // allowed.
    EXPECT_GT(differing, 50);
}

TEST_F(DiagnosticsTest, FlickerWithoutALightIsReportedOnce)
{
    t.load(scene({flickering("Lamp", false)}));
    t.frames(30);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("object 'Lamp'"), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find("no Light"), std::string::npos) << log.lines()[0].text;
}

TEST_F(DiagnosticsTest, AnyEntryArmsTheClimbingEdgeForGood)
{
    t.load(scene({object("Ledge", {0, 5, 0}, {component("BoxCollider", {{"enabled", false}, {"isTrigger", true}})}),
                  object("Arm", {0, 0, 0},
                         {component("BoxCollider", {{"isTrigger", true}}),
                          component("EdgeClimbTriggerActivate", {{"triggerToActivate", "Ledge"}})}),
                  object("Rock", {5, 0, 0}, {component("SphereCollider")})}));
    auto& ledge = get<eng::BoxCollider>("Ledge");
    EXPECT_FALSE(ledge.enabled());
    // The handlers are called directly, with no physics step. Rock is a plain collider with
    // nothing to mark it as the player, and leaving the trigger does not switch the edge off
    // again.
    eng::ComponentCalls::triggerEntered(get<sniper::EdgeClimbTriggerActivate>("Arm"), get<eng::Collider>("Rock"));
    EXPECT_TRUE(ledge.enabled());
    eng::ComponentCalls::triggerExited(get<sniper::EdgeClimbTriggerActivate>("Arm"), get<eng::Collider>("Rock"));
    EXPECT_TRUE(ledge.enabled());
}

} // namespace
} // namespace props_test
