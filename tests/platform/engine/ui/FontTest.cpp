#include <gtest/gtest.h>

#include "platform/engine/core/Log.h"
#include "platform/engine/ui/Font.h"
#include "tests/support/DamagedFonts.h"
#include "tests/support/TempDir.h"

namespace {

constexpr const char* kRegular = SNIPER_SOURCE_DIR "/scenes/fonts/DejaVuSans.ttf";
constexpr const char* kBold = SNIPER_SOURCE_DIR "/scenes/fonts/DejaVuSans-Bold.ttf";

float freshKerning(char32_t left, char32_t right, int pixelSize, bool bold)
{
    eng::Font font;
    font.load(kRegular, kBold);
    return font.kerning(left, right, pixelSize, bold);
}

// Kerning is remembered between asks: what a font already answered for one
// size or face must not leak into the answer for another.
TEST(FontTest, KerningAnswersEachSizeAndFaceAsAFreshFontWould)
{
    eng::Font font;
    ASSERT_TRUE(font.load(kRegular, kBold));
    struct Ask {
        char32_t left, right;
        int pixelSize;
        bool bold;
    };
    const Ask asks[] = {
        {'A', 'V', 32, false}, {'A', 'V', 64, false}, {'A', 'V', 32, true},
        {'V', 'A', 32, false}, {'T', 'o', 20, true},  {'A', 'V', 32, false},
    };
    for (const Ask& a : asks) {
        SCOPED_TRACE(testing::Message() << char(a.left) << char(a.right) << " at " << a.pixelSize
                                        << (a.bold ? " bold" : ""));
        EXPECT_FLOAT_EQ(font.kerning(a.left, a.right, a.pixelSize, a.bold),
                        freshKerning(a.left, a.right, a.pixelSize, a.bold));
    }
    // The pair is kerned at all, or the comparisons above prove nothing.
    EXPECT_LT(font.kerning('A', 'V', 32, false), 0.0f);
    EXPECT_FLOAT_EQ(font.kerning('A', 'V', 64, false), 2.0f * font.kerning('A', 'V', 32, false));
}

} // namespace

namespace {

// A hostile font must neither crash nor be half taken: each says why in one
// line, and the faces loaded before stay in use.
TEST(FontTest, ADamagedFontIsRefusedInOneLineAndTheFacesBeforeItStay)
{
    for (const auto& damaged : testing_support::damagedFonts(kRegular)) {
        SCOPED_TRACE(damaged.what);
        testing_support::TempDir dir;
        dir.write("damaged.ttf", damaged.bytes);
        eng::Font font;
        ASSERT_TRUE(font.load(kRegular, kBold));
        const eng::Font::Glyph before = font.glyph('A', 24, false);
        eng::LogCapture log;
        EXPECT_FALSE(font.load(dir.path() / "damaged.ttf", kBold));
        ASSERT_EQ(log.lines().size(), 1u) << testing::PrintToString(log.texts());
        EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Warning);
        EXPECT_NE(log.lines()[0].text.find((dir.path() / "damaged.ttf").string()), std::string::npos)
            << log.lines()[0].text;
        EXPECT_TRUE(font.loaded());
        const eng::Font::Glyph after = font.glyph('A', 24, false);
        EXPECT_TRUE(after.visible);
        EXPECT_EQ(after.advance, before.advance);
    }
}

// What the interface draws with: the faces' sizes and letters as a font
// designer laid them out (the em square, the advance of a letter, a kerned pair).
TEST(FontTest, TheGameOwnFacesGiveTheirDesignedMetrics)
{
    eng::Font font;
    ASSERT_TRUE(font.load(kRegular, kBold));
    const eng::Font::Metrics m = font.metrics(2048, false); // DejaVu's em is 2048 units
    EXPECT_FLOAT_EQ(m.ascent, 1901.0f);
    EXPECT_FLOAT_EQ(m.descent, -483.0f);
    EXPECT_FLOAT_EQ(font.glyph('A', 2048 / 4, false).advance * 4.0f, 1401.0f);
    const eng::Font::Glyph a = font.glyph('A', 32, true);
    EXPECT_TRUE(a.visible);
    EXPECT_LT(a.y0, 0.0f) << "a capital stands above the baseline";
    EXPECT_NEAR(a.y1, 0.0f, 1.0f);
}

} // namespace
