/*
 * Registers Text's fields, with checks on size and alignment, and draws the text in its screen
 * rect. Those checks guard the registered fields; draw accepts whatever code has put in the
 * members.
 */
#include "platform/engine/ui/Text.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/engine/scene/Registration.h"
#include "platform/engine/ui/UiPainter.h"

namespace eng {

namespace {

const Registration<Text> registration("Text", [](TypeBuilder<Text>& t) {
    t.field("text", &Text::text);
    t.field("fontSize", &Text::fontSize, [](std::int32_t size) {
        if (size < 1 || size > 400) {
            throw FieldError(fmt::format("a font size must be from 1 to 400, found {}", size));
        }
    });
    t.field("color", &Text::color);
    t.field("alignment", &Text::alignment, [](const std::string& a) {
        if (a != "left" && a != "center" && a != "right") {
            throw FieldError(fmt::format("alignment must be \"left\", \"center\" or \"right\", found \"{}\"", a));
        }
    });
    t.field("bold", &Text::bold);
});

} // namespace

void Text::draw(UiPainter& painter)
{
    // Any word other than "left" or "right" set from code is drawn centred.
    const auto align = alignment == "left"    ? UiPainter::Align::Left
                       : alignment == "right" ? UiPainter::Align::Right
                                              : UiPainter::Align::Center;
    // The size is scaled first and then rounded to whole pixels: 18 at a scale of 1.25 is 22.5 and
    // becomes 23.
    const int pixels = static_cast<int>(std::lround(static_cast<float>(fontSize) * uiScale()));
    painter.text(screenRect(), layout_, text, pixels, color, align, bold);
}

} // namespace eng
