/*
 * Checks the shared picture registry from outside: pictures are looked up or added by name,
 * painted into RGBA bytes and judged by their alpha. The tests work on one registry instance, so
 * those that add pictures do so under names starting with "test.". The last test goes through a
 * scene load instead, where a wrong name has to surface as an error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/engine.h"
#include "platform/engine/ui/PictureRegistry.h"
#include "platform/engine/ui/PixelPainter.h"
#include "tests/platform/engine/ui/UiTestSupport.h"

namespace {

using eng::PictureRegistry;

// Pixels lie row by row, four bytes each with alpha last: in a picture 32 wide, (8, 8) is byte (8
// * 32 + 8) * 4 + 3 = 1059.
int alphaAt(const eng::UiTexture& t, int x, int y)
{
    return t.rgba[(static_cast<std::size_t>(y) * t.width + x) * 4 + 3];
}

// Starts at the first alpha byte and steps a whole pixel, so colour is ignored and even a faint
// edge pixel counts.
int coveredPixels(const eng::UiTexture& t)
{
    int n = 0;
    for (std::size_t i = 3; i < t.rgba.size(); i += 4) {
        n += t.rgba[i] != 0;
    }
    return n;
}

TEST(PictureRegistryTest, TheEnginesOwnShapesAreThereAtTheirSizes)
{
    struct Case {
        const char* name;
        int width, height;
        float slice;
    };
    for (const Case c : {Case{"white", 8, 8, 0.0f}, Case{"circle", 256, 256, 0.0f}, Case{"ring", 256, 256, 0.0f},
                         Case{"rounded", 256, 256, 0.3f}}) {
        SCOPED_TRACE(c.name);
        const eng::PictureInfo* info = PictureRegistry::instance().find(c.name);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->width, c.width);
        EXPECT_EQ(info->height, c.height);
        EXPECT_FLOAT_EQ(info->slice, c.slice);
        const eng::UiTexture t = PictureRegistry::instance().paint(c.name);
        ASSERT_EQ(t.rgba.size(), static_cast<std::size_t>(c.width) * c.height * 4);
        EXPECT_GT(coveredPixels(t), 0);
    }
}

TEST(PictureRegistryTest, AnAddedPictureIsPaintedByNameAndReplacedByItsName)
{
    PictureRegistry& registry = PictureRegistry::instance();
    // A shape function is negative inside the shape, so q.x - 1 fills everything left of x = 1.
    auto leftHalf = [](eng::PixelPainter& p) { p.fill([](eng::Vec2 q) { return q.x - 1.0f; }, eng::Color::white()); };
    registry.add({"test.bar", 32, 16}, leftHalf);
    const eng::UiTexture bar = registry.paint("test.bar");
    ASSERT_EQ(bar.width, 32);
    ASSERT_EQ(bar.height, 16);
    // One unit is the shorter side, so the shape covers the left 16 pixels.
    EXPECT_EQ(alphaAt(bar, 8, 8), 255);
    EXPECT_EQ(alphaAt(bar, 24, 8), 0);

    // A painter that draws nothing leaves the picture clear, which tells the new painter from the
    // old; the width shows that the size was replaced too.
    registry.add({"test.bar", 8, 8}, [](eng::PixelPainter&) {});
    EXPECT_EQ(registry.find("test.bar")->width, 8);
    EXPECT_EQ(coveredPixels(registry.paint("test.bar")), 0);
    const auto names = registry.names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "test.bar"), 1);

    EXPECT_EQ(registry.find("test.none"), nullptr);
    EXPECT_TRUE(registry.paint("test.none").rgba.empty());
}

// The start paints its first screen's pictures ahead on workers: what it
// hands over must be the very pixels a paint on the spot gives, once, and
// a later paint of the same picture paints it again.
TEST(PictureRegistryTest, APrepaintedPictureIsTheSamePaintedOnceAheadAndUnknownNamesAreSkipped)
{
    PictureRegistry& registry = PictureRegistry::instance();
    int painted = 0;
    registry.add({"test.counted", 64, 64}, [&painted](eng::PixelPainter& p) {
        ++painted;
        p.fill([](eng::Vec2 q) { return q.x + q.y - 1.0f; }, eng::Color::white());
    });
    const eng::UiTexture onTheSpot = registry.paint("test.counted");
    ASSERT_EQ(painted, 1);

    // The name listed twice may raise the count only from 1 to 2.
    registry.prepaint({"test.counted", "test.never-added", "test.counted"});
    const eng::UiTexture ahead = registry.paint("test.counted");
    EXPECT_EQ(painted, 2) << "painted once ahead, not again when asked for";
    EXPECT_EQ(ahead.rgba, onTheSpot.rgba);
    EXPECT_EQ(registry.paint("test.counted").rgba, onTheSpot.rgba);
    EXPECT_EQ(painted, 3) << "the next paint paints anew";
    EXPECT_TRUE(registry.paint("test.never-added").rgba.empty());
}

TEST(PictureRegistryTest, AnImageNamingNoPictureIsASceneErrorListingThem)
{
    ui_test::UiFixture ui;
    try {
        ui.loadCanvas({{{"name", "Icon"}, {"components", {{{"type", "Image"}, {"sprite", "unicorn"}}}}}});
        FAIL() << "expected a scene error";
    } catch (const eng::SceneError& e) {
        const std::string what = e.what();
        // Only the start of the list is compared, so pictures added by other tests don't matter.
        EXPECT_NE(what.find("there is no picture named \"unicorn\"; there are \"white\", \"circle\""),
                  std::string::npos)
            << what;
    }
}

} // namespace
