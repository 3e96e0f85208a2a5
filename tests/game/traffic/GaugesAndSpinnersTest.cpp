/*
 * Checks a speed gauge, three kinds of spinner and the switch between the driving view and the
 * map. Each test builds a small scene from JSON, steps the engine or calls the component directly,
 * then compares texts, angles or active flags. The gauge reads the body on its own object and
 * writes to canvas children found by path.
 */
#include <gtest/gtest.h>

#include "game/traffic/MapManager.h"
#include "game/traffic/SpeedoMeterWorking.h"
#include "platform/engine.h"
#include "tests/support/SceneJson.h"
#include "tests/support/TestEngine.h"

namespace {

using namespace testing_support;
using nlohmann::json;

TEST(SpeedometerTest, ShowsWholeKphAndTurnsTheNeedleClockwiseOneDegreePerKph)
{
    struct Case {
        float metresPerSecond;
        int shown;
        float needle;
    };
    // Metres per second times 3.6 gives kph: 10.2 becomes 36.72 and 2.99 becomes 10.764. The
    // reading drops the fraction, so 36 and 10 are shown where rounding would give 37 and 11,
    // while the needle keeps it.
    for (const Case& c : {Case{10.2f, 36, -36.72f}, Case{2.99f, 10, -10.764f}, Case{0.0f, 0, 0.0f}}) {
        SCOPED_TRACE(c.metresPerSecond);
        TestEngine t({}, 1234, true);
        // Without gravity the body keeps exactly the velocity set below, with no falling speed
        // added in the frame that follows.
        t.load(scene({object("Car", {0, 0, 0},
                             {component("Rigidbody", {{"useGravity", false}}),
                              component("SpeedoMeterWorking", {{"needleSprite", "Canvas/Needle"}, {"sppedText", "Canvas/Reading"}})}),
                      {{"name", "Canvas"},
                       {"components", {component("Canvas")}},
                       {"children", {{{"name", "Needle"}, {"components", {component("Image")}}},
                                     {{"name", "Reading"}, {"components", {component("Text")}}}}}}}));
        t.object("Car").getComponent<eng::Rigidbody>()->setVelocity({0, 0, c.metresPerSecond});
        t.frames(1);
        EXPECT_EQ(t.object("Canvas/Reading").getComponent<eng::Text>()->text, std::to_string(c.shown));
        // Compared as a difference of angles, because a needle at -36.72 degrees may be read back
        // as 323.28.
        EXPECT_NEAR(eng::deltaAngle(c.needle, t.object("Canvas/Needle").transform().localEulerAngles().z), 0.0f, 1e-3f);
        EXPECT_EQ(t.object("Car").getComponent<sniper::SpeedoMeterWorking>()->speed, c.shown);
    }
}

// Coins stand still while the game is paused; tyres and other spinners do not.
TEST(SpinnersTest, TurnAFixedAnglePerFrameAndOnlyCoinsHeedTheTimeScale)
{
    TestEngine t;
    t.load(scene({object("Coin", {0, 0, 0}, {component("RotateCoin", {{"rotationvalue", 5}})}),
                  object("Tyre", {0, 0, 0}, {component("rotateTyres", {{"speed", 10}})}),
                  object("Sign", {0, 0, 0}, {component("RotationGeneric", {{"axesToRotate", {0, 1, 0}}, {"speed", 3}})})}));
    // The angles below are the step times two frames, 5 * 2, 10 * 2 and 3 * 2, each about its own
    // axis. Frame time plays no part in them.
    t.frames(2);
    EXPECT_NEAR(t.object("Coin").transform().localEulerAngles().z, 10.0f, 1e-3f);
    EXPECT_NEAR(t.object("Tyre").transform().localEulerAngles().x, 20.0f, 1e-3f);
    EXPECT_NEAR(t.object("Sign").transform().localEulerAngles().y, 6.0f, 1e-3f);
    t.engine().setTimeScale(0.0f);
    // Frames still run at time scale 0, so the tyre goes on from 20 to 40 and the sign from 6 to
    // 12.
    t.frames(2);
    EXPECT_NEAR(t.object("Coin").transform().localEulerAngles().z, 10.0f, 1e-3f) << "paused";
    EXPECT_NEAR(t.object("Tyre").transform().localEulerAngles().x, 40.0f, 1e-3f);
    EXPECT_NEAR(t.object("Sign").transform().localEulerAngles().y, 12.0f, 1e-3f);
}

TEST(MapManagerTest, ZoomSwapsToTheMapAndPausesUntilCancle)
{
    TestEngine t;
    // The order of the names is the order of the digits that shown() returns, so changing one
    // means changing the expected strings.
    const json names = {"MapCam", "MainCam", "MiniMap", "Cancel", "Hud"};
    json objects = json::array();
    for (const auto& n : names) {
        // The scene starts in the driving view, which shown() would give as 01101.
        objects.push_back({{"name", n}, {"active", n == "MainCam" || n == "MiniMap" || n == "Hud"}});
    }
    objects.push_back(object("Map", {0, 0, 0},
                             {component("MapManager", {{"mapCamera", "MapCam"}, {"MainCamera", "MainCam"},
                                                       {"MiniMapCanvas", "MiniMap"}, {"CancelBtn", "Cancel"}, {"mainCanvas", "Hud"}})}));
    t.load(scene(objects));
    auto* map = t.object("Map").getComponent<sniper::MapManager>();
    auto shown = [&] {
        std::string s;
        for (const auto& n : names) {
            s += t.object(n).activeSelf() ? "1" : "0";
        }
        return s;
    };
    map->zoom();
    // Only the map camera and the cancel button are on. No frame has run since the call, so zoom
    // itself must make the switch.
    EXPECT_EQ(shown(), "10010");
    EXPECT_EQ(t.engine().time().timeScale, 0.0f);
    map->Cancel();
    // Back to the starting pattern, with time running again.
    EXPECT_EQ(shown(), "01101");
    EXPECT_EQ(t.engine().time().timeScale, 1.0f);
}

} // namespace
