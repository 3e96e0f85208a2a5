/*
 * Checks the quads and textures that widgets and immediate labels leave in the UI draw list,
 * without drawing them. A test loads a scene through UiFixture, runs one frame so that the list is
 * filled, and then reads positions, colours, texture ids and texture coordinates from it. Fixtures
 * are made anew for each test or case, while the registered components and pictures are shared by
 * the whole test program, hence their "UiTest" and "test." names.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine.h"
#include "platform/engine/ui/PictureRegistry.h"
#include "platform/engine/ui/PixelPainter.h"
#include "tests/platform/engine/ui/UiTestSupport.h"

namespace {

using ui_test::rect;

int countTextured(const eng::UiDrawList& list, int texture)
{
    return static_cast<int>(std::count_if(list.quads.begin(), list.quads.end(),
                                          [&](const eng::UiQuad& q) { return q.texture == texture; }));
}

// Pixels are four bytes with alpha last, so the loop visits bytes 3, 7, 11 and so on. A texture
// without pixels has no coverage.
bool hasCoverage(const eng::UiTexture& t)
{
    for (std::size_t i = 3; i < t.rgba.size(); i += 4) {
        if (t.rgba[i] != 0) {
            return true;
        }
    }
    return false;
}

TEST(DrawListTest, TextBecomesGlyphQuadsFromANonEmptyAtlas)
{
    ui_test::UiFixture ui;
    ui.loadCanvas({{{"name", "Coins"},
                    {"components", {rect({100, 100}, {400, 60}), {{"type", "Text"}, {"text", "120 $"}}}}}});
    ui.t.frames(1);
    const auto& list = ui.drawList();
    // "120 $": the space has no glyph.
    EXPECT_EQ(countTextured(list, eng::UiPainter::kFontTexture), 4);
    // The rect starts at x 100 and is 400 wide, so its right edge is at 500.
    for (const auto& q : list.quads) {
        EXPECT_GE(q.rect.x, 100.0f);
        EXPECT_LE(q.rect.x + q.rect.width, 500.0f);
    }
    ASSERT_TRUE(list.textures.count(eng::UiPainter::kFontTexture));
    const eng::UiTexture& atlas = list.textures.at(eng::UiPainter::kFontTexture);
    EXPECT_GT(atlas.width, 0);
    EXPECT_TRUE(hasCoverage(atlas));

    // A longer text in the same rect wraps onto more lines, not past its edge.
    ui.t.object("Canvas/Coins").getComponent<eng::Text>()->text = "one two three four five six seven eight nine";
    // The checks below read the same list variable, so they rely on drawList() giving a reference
    // to the live list, not a copy of the first frame.
    ui.t.frames(1);
    float top = 1e9f, bottom = -1e9f;
    for (const auto& q : list.quads) {
        EXPECT_LE(q.rect.x + q.rect.width, 500.0f);
        top = std::min(top, q.rect.y);
        bottom = std::max(bottom, q.rect.y + q.rect.height);
    }
    // The rect is only 60 high: wrapped lines may run past its bottom, and a single line would not
    // span this much.
    EXPECT_GT(bottom - top, 60.0f);
}

// Draws its label from onInterface, the immediate route, so the test can compare its order with
// that of canvas widgets.
class Labeller : public eng::Component {
protected:
    void onInterface(eng::Gui& gui) override { gui.label({10, 10, 300, 30}, "FPS 60"); }
};

// Makes the class known to scene files under this name. It is a global, so it is in place before a
// test loads a scene, and the string must match the "type" used there.
const eng::Registration<Labeller> labeller("UiTestLabeller");

TEST(DrawListTest, ImmediateLabelsAreDrawnOnTop)
{
    ui_test::UiFixture ui;
    ui.t.load({{"objects",
                {{{"name", "Canvas"},
                  {"components", {{{"type", "Canvas"}}}},
                  {"children", {{{"name", "Back"}, {"components", {{{"type", "UiRect"}, {"stretch", true}}, {{"type", "Image"}}}}}}}},
                 {{"name", "Stats"}, {"components", {{{"type", "UiTestLabeller"}}}}}}}});
    ui.t.frames(1);
    const auto& quads = ui.drawList().quads;
    // Stops the test if the count is off, because front, back and quads[1] below need those quads
    // to exist.
    ASSERT_EQ(quads.size(), 1u + 5u); // the backdrop, then "FPS60"
    EXPECT_EQ(quads.front().texture, 0);
    EXPECT_EQ(quads.back().texture, eng::UiPainter::kFontTexture);
    EXPECT_GE(quads[1].rect.x, 10.0f);
}

class StyledLabeller : public eng::Component {
protected:
    void onInterface(eng::Gui& gui) override
    {
        gui.label({10, 10, 300, 40}, "FPS", eng::GuiStyle{eng::TextAnchor::UpperRight, 40, eng::Color::red()});
    }
};

const eng::Registration<StyledLabeller> styledLabeller("UiTestStyledLabeller");

TEST(DrawListTest, LabelStyleSetsSizeSideAndColour)
{
    ui_test::UiFixture ui;
    ui.t.load({{"objects", {{{"name", "Stats"}, {"components", {{{"type", "UiTestStyledLabeller"}}}}}}}});
    ui.t.frames(1);
    const auto& quads = ui.drawList().quads;
    // One quad for each letter of "FPS" and nothing else, so the loop may expect red on all of
    // them.
    ASSERT_EQ(quads.size(), 3u);
    float left = 1e9f, right = -1e9f, tallest = 0.0f;
    for (const auto& q : quads) {
        EXPECT_EQ(q.color, eng::Color::red());
        left = std::min(left, q.rect.x);
        right = std::max(right, q.rect.x + q.rect.width);
        tallest = std::max(tallest, q.rect.height);
    }
    // Bigger than the 18-pixel default, and against the right edge.
    EXPECT_GT(tallest, 22.0f);
    // The label spans x 10 to 310. Text set against the left edge would start near 10, so a first
    // letter beyond 200 shows that the anchor was used.
    EXPECT_GT(left, 200.0f);
    // One pixel of slack past the label's right edge at 310.
    EXPECT_LE(right, 311.0f);
}

TEST(DrawListTest, ImageFillShowsTheLeftPartAndSpritesHaveTextures)
{
    ui_test::UiFixture ui;
    ui.loadCanvas({{{"name", "Health"},
                    {"components",
                     {rect({100, 100}, {200, 20}), {{"type", "Image"}, {"sprite", "white"}, {"fillAmount", 0.25}}}}}});
    ui.t.frames(1);
    const auto& list = ui.drawList();
    ASSERT_EQ(list.quads.size(), 1u);
    const eng::UiQuad& q = list.quads[0];
    EXPECT_FLOAT_EQ(q.rect.width, 50.0f);
    // A quarter of 200 is 50 pixels, and the texture coordinate stops at the same quarter: the
    // picture is cut off, not squeezed into the smaller width.
    EXPECT_FLOAT_EQ(q.uv1.x, 0.25f);
    ASSERT_TRUE(list.textures.count(q.texture));
    EXPECT_TRUE(hasCoverage(list.textures.at(q.texture)));
}

// A gauge's needle: a bar standing up from its pivot at the bottom middle,
// turned about the screen axis; a mark on it turns with it.
TEST(DrawListTest, TurnedWidgetsTurnAboutTheirPivotWithWhatTheyHold)
{
    struct Case {
        float degrees;
        eng::Vec2 tip; // where the top middle of the bar ends up
    };
    // With y running down the screen, the unturned bar reaches from its pivot at (200, 200) up to
    // (200, 100). A negative angle turns it clockwise, so -90 puts the tip 100 pixels to the
    // right, at (300, 200).
    const Case cases[] = {{0.0f, {200, 100}}, {-90.0f, {300, 200}}, {90.0f, {100, 200}}, {180.0f, {200, 300}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        ui_test::UiFixture ui;
        nlohmann::json bar = rect({200, 200}, {20, 100});
        bar["pivot"] = {0.5, 1.0};
        // As wide as the bar and lying at its top, so both quads share one top middle point and
        // the same tip serves to check them both.
        nlohmann::json mark = rect({0, 0}, {20, 10});
        const nlohmann::json markObject = {{"name", "Mark"}, {"components", {mark, {{"type", "Image"}}}}};
        const nlohmann::json needle = {{"name", "Needle"},
                                       {"rotation", {0, 0, c.degrees}},
                                       {"components", {bar, {{"type", "Image"}}}},
                                       {"children", nlohmann::json::array({markObject})}};
        // Spelled out as an array because braces round a single json value can be taken as a copy
        // of that value instead of a list holding it.
        ui.loadCanvas(nlohmann::json::array({needle}));
        ui.t.frames(1);
        const auto& quads = ui.drawList().quads;
        ASSERT_EQ(quads.size(), 2u);
        for (const eng::UiQuad& q : quads) {
            const auto p = q.corners();
            // Corners 0 and 3 are the two ends of the top edge, so their mean is its middle, also
            // after turning.
            const eng::Vec2 topMiddle = (p[0] + p[3]) * 0.5f;
            EXPECT_NEAR(topMiddle.x, c.tip.x, 1e-3f);
            EXPECT_NEAR(topMiddle.y, c.tip.y, 1e-3f);
        }
        // The turn shows up in corners() only; rect keeps the upright place, 200 minus the height
        // of 100.
        EXPECT_FLOAT_EQ(quads[0].rect.y, 100.0f) << "layout itself is not turned";
    }
}

TEST(DrawListTest, ACroppedPictureFillsItsRectAndCutsOffWhatOverflowsEvenly)
{
    // The painter draws nothing, since this test needs only the picture's 160 x 90 size.
    eng::PictureRegistry::instance().add({"test.wide", 160, 90}, [](eng::PixelPainter&) {});
    struct Case {
        int width, height;
        eng::Vec2 uv0, uv1;
    };
    // 16:9 on 4:3 cuts a quarter of the width, an eighth each side; on 21:9 a quarter of the height.
    for (const Case c : {Case{1024, 768, {0.125f, 0.0f}, {0.875f, 1.0f}}, Case{2560, 1080, {0.0f, 0.125f}, {1.0f, 0.875f}}}) {
        SCOPED_TRACE(c.width);
        ui_test::UiFixture ui(c.width, c.height);
        ui.loadCanvas({{{"name", "Backdrop"},
                        {"components",
                         {{{"type", "UiRect"}, {"stretch", true}},
                          {{"type", "Image"}, {"sprite", "test.wide"}, {"cropToFill", true}}}}}});
        ui.t.frames(1);
        ASSERT_EQ(ui.drawList().quads.size(), 1u);
        const eng::UiQuad& q = ui.drawList().quads.front();
        EXPECT_FLOAT_EQ(q.rect.width, static_cast<float>(c.width));
        EXPECT_FLOAT_EQ(q.rect.height, static_cast<float>(c.height));
        // At 1024 x 768 the picture is scaled to the height, 768 / 90, and becomes about 1365
        // wide. The window shows 1024 of that, or 0.75, which leaves 0.125 cut off at each side.
        EXPECT_NEAR(q.uv0.x, c.uv0.x, 1e-6f);
        EXPECT_NEAR(q.uv0.y, c.uv0.y, 1e-6f);
        EXPECT_NEAR(q.uv1.x, c.uv1.x, 1e-6f);
        EXPECT_NEAR(q.uv1.y, c.uv1.y, 1e-6f);
    }
}

TEST(DrawListTest, PreservedPaddedPictureKeepsItsShapeAndPadsTheSides)
{
    eng::PictureRegistry::instance().add({"test.lens", 64, 64, 0.0f, eng::Color::black()}, [](eng::PixelPainter& p) {
        // Negating the circle's distance swaps inside and outside, so the black goes round the
        // circle and the middle stays clear.
        p.fill([](eng::Vec2 q) { return -eng::sdf::circle(q, {0.5f, 0.5f}, 0.45f); }, eng::Color::black());
    });
    ui_test::UiFixture ui;
    ui.loadCanvas({{{"name", "ZoomImage"},
                    {"components",
                     {{{"type", "UiRect"}, {"stretch", true}},
                      {{"type", "Image"}, {"sprite", "test.lens"}, {"preserveAspect", true}}}}}});
    ui.t.frames(1);
    const auto& quads = ui.drawList().quads;
    // Looked up by its texture, so the test does not depend on whether the padding comes before or
    // after the picture.
    const auto lens = std::find_if(quads.begin(), quads.end(), [](const eng::UiQuad& q) { return q.texture != 0; });
    ASSERT_NE(lens, quads.end());
    EXPECT_FLOAT_EQ(lens->rect.width, 720.0f);
    // A square picture in a 1280 x 720 view is 720 wide, and the 560 pixels left over are split
    // into 280 on each side.
    EXPECT_FLOAT_EQ(lens->rect.x, 280.0f);
    float black = 0.0f;
    for (const auto& q : quads) {
        if (q.texture == 0) {
            EXPECT_EQ(q.color, eng::Color::black());
            black += q.rect.width * q.rect.height;
        }
    }
    // Comparing the total area leaves open how many quads the padding is made of, but overlapping
    // ones would push the sum too high.
    EXPECT_FLOAT_EQ(black, 2.0f * 280.0f * 720.0f);
}

} // namespace
