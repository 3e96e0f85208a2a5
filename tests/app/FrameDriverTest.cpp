/*
 * Checks which frames a driver draws: with skipping on, a frame that changes nothing still
 * advances the clock but is not drawn, while a changed colour or an explicit request brings
 * drawing back. The fixture renders into a real offscreen window and skips the tests where none
 * can be opened.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/FrameDriver.h"
#include "platform/engine.h"
#include "platform/engine/render/Renderer.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/TestEngine.h"

namespace {

using nlohmann::json;

// A frozen mission in small: a camera and a full-window panel on a canvas.
json frozenScene()
{
    const json panel = {{"name", "Panel"},
                        {"components",
                         {{{"type", "UiRect"}, {"stretch", true}}, {{"type", "Image"}, {"color", {1, 0, 0}}}}}};
    return {{"objects",
             {{{"name", "Eye"}, {"components", {{{"type", "Camera"}}}}},
              {{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", {panel}}}}}};
}

class FrameDriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = testing_support::openOffscreenWindow(160, 120);
        if (!window) {
            GTEST_SKIP() << "no GL context can be created on this machine";
        }
        t = std::make_unique<testing_support::TestEngine>();
        // Both subsystems are added before the scene is loaded, and the window is opened first
        // because the renderer is created on it.
        t->engine().addSubsystem(std::make_unique<eng::UiSystem>(t->engine()));
        t->engine().addSubsystem(eng::Renderer::create(t->engine(), *window));
        t->load(frozenScene());
        // Scaled time stands still, so the changes on screen are those the tests make; unscaled
        // time runs on.
        t->engine().setTimeScale(0.0f);
        driver = std::make_unique<app::FrameDriver>(t->engine(), window.get());
    }
    void TearDown() override
    {
        // The driver was built on the engine and the window, so it goes before them. After a
        // skipped set-up these pointers are null and resetting them does nothing.
        driver.reset();
        t.reset(); // the renderer's GL objects go while the context still exists
    }

    int centreGreen()
    {
        const auto rgba = window->readPixels();
        // Row 60, column 80 of a picture 160 wide, four bytes a pixel, plus 1 for green: byte
        // 38721.
        return rgba[(60u * 160u + 80u) * 4u + 1u];
    }

    std::unique_ptr<eng::SdlWindow> window;
    std::unique_ptr<testing_support::TestEngine> t;
    std::unique_ptr<app::FrameDriver> driver;
};

TEST_F(FrameDriverTest, AStillFrameIsWorkedOutButNeitherDrawnNorShown)
{
    driver->setSkipsStillFrames(true);
    ASSERT_TRUE(driver->step());
    // The first frame has no earlier picture to stand for it, so it is drawn even with skipping
    // on.
    EXPECT_TRUE(driver->drewLastFrame());
    driver->step();
    EXPECT_FALSE(driver->drewLastFrame());
    const double before = t->engine().time().unscaledTime;
    driver->step();
    EXPECT_FALSE(driver->drewLastFrame());
    EXPECT_GT(t->engine().time().unscaledTime, before) << "the game's clock goes on";

    // A change on screen is drawn, and the picture keeps it while nothing moves.
    t->object("Canvas/Panel").getComponent<eng::Image>()->color = eng::Color{0, 1, 0, 1};
    driver->step();
    EXPECT_TRUE(driver->drewLastFrame());
    driver->step();
    EXPECT_FALSE(driver->drewLastFrame());
    // Read after a frame that was not drawn: the panel began red, with no green, so 255 shows that
    // the window kept the last picture.
    EXPECT_EQ(centreGreen(), 255);

    // Nothing has changed since the last drawn frame, so the request alone causes this drawing.
    driver->redrawNext();
    driver->step();
    EXPECT_TRUE(driver->drewLastFrame());
}

TEST_F(FrameDriverTest, WithoutSkippingEveryFrameIsDrawn)
{
    // Skipping is not switched on here, so this also pins the driver's default. The second and
    // third frames are the telling ones, as nothing changes before them.
    for (int i = 0; i < 3; ++i) {
        driver->step();
        EXPECT_TRUE(driver->drewLastFrame());
    }
}

} // namespace
