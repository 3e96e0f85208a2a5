/*
 * Renders real scenes into an off-screen window and judges the pixels read back from it. The
 * parameterised test loads a listed screen, runs two frames, then checks the variety of colours,
 * that the named controls lie inside the picture, and the hue of the first control. A separate
 * test uses a narrow upright window and counts lit pixels inside and outside a central band. The
 * engine draws through a window it does not own, so both tests open the window first and destroy
 * the engine before it, and both skip where no GL context exists.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/ads/AdsManager.h"
#include "game/state/Constants.h"
#include "platform/ad_services/AdServiceLocator.h"
#include "tests/support/ScriptedAdServices.h"
#include "platform/engine.h"
#include "platform/engine/core/Subsystems.h"
#include "platform/engine/ui.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/TestEngine.h"

namespace {

using Pixel = std::array<int, 3>;

// The width is also the row stride in at(), so it has to match the buffer that readPixels returns.
constexpr int kWidth = 640;
constexpr int kHeight = 360;

// The list of widgets must not be empty, because its front entry is the one whose colour is
// sampled; reordering the list changes which control dominantChannel describes.
struct Screen {
    std::string scene;
    // Controls that must be on the picture, and the colour family of the first.
    std::vector<std::string> widgets;
    int dominantChannel; // 0 red, 1 green, 2 blue: of the first widget's centre
};

class FrontendPictureTest : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override
    {
        window = testing_support::openOffscreenWindow(kWidth, kHeight);
        if (!window) {
            // Skipping leaves t null and the test body unrun, but TearDown still runs; resetting a
            // null pointer there does nothing.
            GTEST_SKIP() << "no GL context can be created on this machine";
        }
        sniper::AdsManager::resetSharedState();
        t = std::make_unique<testing_support::TestEngine>(SNIPER_SOURCE_DIR "/scenes");
        t->constants().once = true; // the menu without its splash
        // The engine receives plain pointers to the window and, below, to the ads, so both must
        // outlive it.
        eng::installSubsystems(t->engine(), eng::SubsystemOptions{true, window.get()});
        eng::AdServiceLocator::provide(t->engine(), &ads);
    }
    void TearDown() override
    {
        // The renderer's GL objects go while the context still exists.
        t.reset();
        sniper::AdsManager::resetSharedState();
    }

    // Four bytes per pixel, rows stored one after another; fractions of x and y are cut off. For x
    // = 8, y = 4 the index is (4 * 640 + 8) * 4 = 10272. Nothing is range-checked, so callers must
    // pass a point inside the picture.
    Pixel at(const std::vector<std::uint8_t>& rgba, float x, float y) const
    {
        const auto i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    // Members are destroyed in reverse order, so the engine goes before the window and the ads
    // that it points to.
    testing_support::ScriptedAdServices ads;
    std::unique_ptr<eng::SdlWindow> window;
    std::unique_ptr<testing_support::TestEngine> t;
};

TEST_P(FrontendPictureTest, TheScreenIsDrawnWithItsControls)
{
    const Screen& screen = GetParam();
    t->engine().loadSceneNow(screen.scene);
    t->frames(2);
    const auto rgba = window->readPixels();

    std::set<int> colours;
    for (int y = 0; y < kHeight; y += 4) {
        for (int x = 0; x < kWidth; x += 4) {
            const Pixel p = at(rgba, static_cast<float>(x), static_cast<float>(y));
            // Each channel is cut to 16 steps so that slight shading does not count as a new
            // colour. The three steps pack into one key: (200, 100, 50) gives 12, 6 and 3, hence
            // 3171.
            colours.insert((p[0] / 16) << 8 | (p[1] / 16) << 4 | (p[2] / 16));
        }
    }
    EXPECT_GT(colours.size(), 40u) << "the picture is nearly blank";

    for (const std::string& path : screen.widgets) {
        eng::GameObject& object = t->object(path);
        EXPECT_TRUE(object.activeInHierarchy()) << path;
        const eng::Rect r = object.getComponent<eng::UiRect>()->screenRect();
        // Touching the right or bottom edge is allowed; the whole rectangle has to fit, not just
        // its centre.
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= kWidth && r.y + r.height <= kHeight) << path;
    }
    // The first control is drawn in its own colour: sampled beside its label.
    const eng::Rect first = t->object(screen.widgets.front()).getComponent<eng::UiRect>()->screenRect();
    // A point 8% in from the left edge at half height: a control at x = 100 and 200 wide is
    // sampled at x = 116.
    const Pixel p = at(rgba, first.x + first.width * 0.08f, first.y + first.height * 0.5f);
    const int c = screen.dominantChannel;
    // The modulo wraps round to the two other channels: for blue, c = 2, they are 0 and 1. The
    // chosen channel must be strictly greater than both.
    EXPECT_GT(p[static_cast<std::size_t>(c)], p[static_cast<std::size_t>((c + 1) % 3)]) << screen.widgets.front();
    EXPECT_GT(p[static_cast<std::size_t>(c)], p[static_cast<std::size_t>((c + 2) % 3)]) << screen.widgets.front();
}

// A phone held upright: the screen, 3D view and mini-map included, keeps to a
// 4:3 band across the middle, and nothing is drawn above or below it.
TEST(TallWindowPictureTest, TheScreenKeepsToABandAcrossTheMiddleWithBlackAboveAndBelow)
{
    // A 4:3 band 180 wide is 180 * 3 / 4 = 135 high. The remaining 185 rows split into 92.5 on
    // each side, so the band starts at row 92 and its last row is 226.
    constexpr int kTallWidth = 180, kTallHeight = 320, kBandTop = 92, kBandHeight = 135;
    auto window = testing_support::openOffscreenWindow(kTallWidth, kTallHeight);
    if (!window) {
        GTEST_SKIP() << "no GL context can be created on this machine";
    }
    for (const char* scene : {"WeaponShop", "Driving"}) {
        SCOPED_TRACE(scene);
        sniper::AdsManager::resetSharedState();
        // Declared outside the inner block so that it outlives the engine, which is gone by the
        // closing brace, before the shared ad state is reset and the next scene builds a new
        // engine on the same window.
        testing_support::ScriptedAdServices ads;
        {
            testing_support::TestEngine t(SNIPER_SOURCE_DIR "/scenes");
            eng::installSubsystems(t.engine(), eng::SubsystemOptions{true, window.get()});
            eng::AdServiceLocator::provide(t.engine(), &ads);
            t.engine().loadSceneNow(scene);
            t.frames(2);
            const auto rgba = window->readPixels();
            int litInBars = 0, litInBand = 0;
            for (int y = 0; y < kTallHeight; ++y) {
                const bool inBand = y >= kBandTop && y < kBandTop + kBandHeight;
                for (int x = 0; x < kTallWidth; ++x) {
                    const auto i = (static_cast<std::size_t>(y) * kTallWidth + static_cast<std::size_t>(x)) * 4;
                    // The bytes are added as ints, so the sum cannot wrap; a single non-zero
                    // channel is enough to count as lit.
                    const bool lit = rgba[i] + rgba[i + 1] + rgba[i + 2] > 0;
                    (inBand ? litInBand : litInBars) += lit ? 1 : 0;
                }
            }
            EXPECT_EQ(litInBars, 0);
            // At least nine tenths of the band must be lit, more than 21870 of its 24300 pixels,
            // which leaves room for some pure black in the scene.
            EXPECT_GT(litInBand, kTallWidth * kBandHeight * 9 / 10);
        }
        sniper::AdsManager::resetSharedState();
    }
}

// The scene name becomes the test's name suffix, so it must be unique in this list and hold just
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, FrontendPictureTest,
    ::testing::Values(
        Screen{"MainMenu",
               {"Canvas/PlayButton", "Canvas/ShopButton", "Canvas/ExitButton", "Canvas/RateUsButton",
                "Canvas/MoreAppsButton", "Canvas/DriveButton"},
               1},
        Screen{"LevelSelection",
               {"Canvas/PlayButton", "Canvas/Cards/Card1", "Canvas/PrevButton", "Canvas/NextButton"},
               1},
        Screen{"WeaponShop",
               {"Canvas/Categories/SnipersTab", "Canvas/NextButton", "Canvas/TopBar/Coins/Amount",
                "Canvas/PrevGunButton", "Canvas/NextGunButton"},
               0},
        Screen{"DrivingSelection",
               {"Canvas/Missions/Mission1", "Canvas/Missions/Mission15", "Canvas/BackButton", "Canvas/VideoButton",
                "Canvas/Cash/Amount"},
               1},
        // Without a chosen mission: the town, the gauges and the controls, and no dialogue over them.
        Screen{"Driving",
               {"MiniMapCanvas/MapButton", "MainCanvas/Speedometer", "MainCanvas/Accelerate", "MainCanvas/SteerLeft",
                "MainCanvas/CamButton"},
               2}),
    [](const ::testing::TestParamInfo<Screen>& param) { return param.param.scene; });

} // namespace
