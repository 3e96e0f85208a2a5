/*
 * Checks when text is wrapped and where its lines break. The fixture tests put one Text in a
 * canvas, step frames and compare the layout's build counter, which tells a kept layout from a new
 * one. Counting glyph rows in the draw list confirms that what is drawn agrees with the layout.
 * The last test drives a TextLayout directly with a loaded font and no engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "tests/platform/engine/ui/UiTestSupport.h"

namespace {

using ui_test::rect;

// The rows of glyphs on screen: glyphs of one row overlap in height, those
// of different rows do not.
std::size_t glyphRows(const eng::UiDrawList& list)
{
    std::vector<eng::Rect> glyphs;
    for (const eng::UiQuad& q : list.quads) {
        if (q.texture == eng::UiPainter::kFontTexture) {
            glyphs.push_back(q.rect);
        }
    }
    // Sorted by top edge, the glyphs can be grouped in one sweep that remembers only the lowest
    // bottom so far.
    std::sort(glyphs.begin(), glyphs.end(), [](const eng::Rect& a, const eng::Rect& b) { return a.y < b.y; });
    std::size_t rows = 0;
    float bottom = -1e9f;
    for (const eng::Rect& g : glyphs) {
        // Spans 10 to 20, 14 to 22 and 25 to 35 give two rows: 14 lies above 20, but 25 lies below
        // 22.
        if (g.y >= bottom) {
            ++rows;
        }
        bottom = std::max(bottom, g.y + g.height);
    }
    return rows;
}

// Steps one frame after loading, so the first wrap is already counted when a test body reads the
// counter.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui.loadCanvas({{{"name", "Note"},
                        {"components",
                         {rect({100, 100}, {300, 200}), {{"type", "Text"}, {"text", "one two three four five"}}}}}});
        ui.t.frames(1);
    }
    eng::Text& text() { return *ui.t.object("Canvas/Note").getComponent<eng::Text>(); }
    eng::UiRect& box() { return *ui.t.object("Canvas/Note").getComponent<eng::UiRect>(); }

    ui_test::UiFixture ui;
};

TEST_F(TextLayoutTest, AScreenThatStandsStillWrapsItsTextOnce)
{
    const long builds = text().layout().builds();
    const std::size_t lines = text().layout().lines().size();
    ui.t.frames(30);
    EXPECT_EQ(text().layout().builds(), builds);
    EXPECT_EQ(text().layout().lines().size(), lines);
}

struct Change {
    const char* what;
    std::function<void(eng::Text&, eng::UiRect&)> apply;
    bool rewraps;
};

TEST_F(TextLayoutTest, OnlyTheTextItsSizeFaceAndWidthWrapItAgain)
{
    // The changes pile up on the same Text, so each is measured against the count taken just
    // before it, not against the start.
    const std::vector<Change> changes = {
        {"colour", [](eng::Text& t, eng::UiRect&) { t.color = eng::Color::red(); }, false},
        {"alignment", [](eng::Text& t, eng::UiRect&) { t.alignment = "left"; }, false},
        {"position", [](eng::Text&, eng::UiRect& r) { r.position = {150, 180}; }, false},
        {"height", [](eng::Text&, eng::UiRect& r) { r.size.y = 260; }, false},
        {"text", [](eng::Text& t, eng::UiRect&) { t.text = "a new line of words to show"; }, true},
        {"font size", [](eng::Text& t, eng::UiRect&) { t.fontSize = 20; }, true},
        {"bold", [](eng::Text& t, eng::UiRect&) { t.bold = true; }, true},
        {"width", [](eng::Text&, eng::UiRect& r) { r.size.x = 120; }, true},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        const long before = text().layout().builds();
        c.apply(text(), box());
        // Two frames, so that a change wrapping again on every frame would count two builds and
        // fail.
        ui.t.frames(2);
        EXPECT_EQ(text().layout().builds(), before + (c.rewraps ? 1 : 0));
    }
}

TEST_F(TextLayoutTest, AKeptLayoutStillFollowsWhatChanged)
{
    const std::size_t wide = glyphRows(ui.drawList());
    box().size.x = 90; // narrower: the same words need more rows
    ui.t.frames(1);
    const std::size_t narrow = glyphRows(ui.drawList());
    EXPECT_GT(narrow, wide);
    // Each wrapped line must show up as exactly one row of drawn glyphs.
    EXPECT_EQ(narrow, text().layout().lines().size());

    text().text = "one";
    ui.t.frames(1);
    EXPECT_EQ(glyphRows(ui.drawList()), 1u);

    // The same text again after a change is wrapped anew, not taken from before.
    text().text = "one two three four five";
    ui.t.frames(1);
    EXPECT_EQ(glyphRows(ui.drawList()), narrow);
}

TEST(TextLayoutWrap, LinesBreakAtNewlinesAndSpacesAndKeepLongWordsWhole)
{
    eng::Font font;
    ASSERT_TRUE(font.load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
    eng::TextLayout layout;
    // Limits are given in multiples of this measured word, so the cases don't depend on the font's
    // exact widths.
    const float word = [&] {
        layout.update(font, "mmmm", 20, false, 1e6f);
        return layout.lines().front().width;
    }();
    auto lines = [&](const char* text, float width) {
        layout.update(font, text, 20, false, width);
        std::vector<std::u32string> out;
        for (const auto& l : layout.lines()) {
            // Each line is copied out, as the same layout is updated again by the next call.
            out.emplace_back(layout.line(l));
        }
        return out;
    };
    EXPECT_EQ(lines("mmmm mmmm mmmm", word * 2.5f), (std::vector<std::u32string>{U"mmmm mmmm", U"mmmm"}));
    EXPECT_EQ(lines("mmmm\r\nmmmm", word * 10.0f), (std::vector<std::u32string>{U"mmmm", U"mmmm"}));
    // The first word is three times the limit, yet it stays whole on a line of its own.
    EXPECT_EQ(lines("mmmmmmmmmmmm mm", word), (std::vector<std::u32string>{U"mmmmmmmmmmmm", U"mm"}));
    // The bytes c3 a9 are one UTF-8 character, while a lone ff is invalid and becomes the
    // replacement character.
    EXPECT_EQ(lines("caf\xc3\xa9 \xff", word * 10.0f), (std::vector<std::u32string>{U"caf\u00e9 \uFFFD"}));
}

} // namespace
