#include <gtest/gtest.h>

#include "platform/engine/ui/Font.h"

namespace {

constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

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
