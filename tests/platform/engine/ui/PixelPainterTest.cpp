#include <gtest/gtest.h>

#include "platform/engine/ui/PixelPainter.h"

namespace {

// A fill large enough to be shared among threads must still reach every
// pixel exactly once: a row painted twice would blend to more than the
// colour's alpha, a row left out would stay clear.
TEST(PixelPainterTest, ALargeFillPaintsEveryPixelOnce)
{
    constexpr int kWidth = 700, kHeight = 513;
    eng::PixelPainter painter(kWidth, kHeight);
    painter.fill([](eng::Vec2) { return -1.0f; }, eng::Color{1.0f, 0.0f, 0.0f, 0.5f});
    const eng::UiTexture t = painter.finish();
    ASSERT_EQ(t.rgba.size(), static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * kWidth + x) * 4;
            ASSERT_EQ(t.rgba[at + 3], 128) << "at " << x << ", " << y;
            ASSERT_EQ(t.rgba[at + 0], 255) << "at " << x << ", " << y;
        }
    }
}

} // namespace
