/*
 * Checks a canvas's fields as scene data sets them, and works out the one scale that fits its
 * reference layout in a window.
 */
#include "platform/engine/ui/Canvas.h"

#include <algorithm>

#include "platform/engine/scene/Registration.h"

namespace eng {

namespace {

const Registration<Canvas> registration("Canvas", [](TypeBuilder<Canvas>& t) {
    t.field("referenceResolution", &Canvas::referenceResolution, [](const Vec2& r) {
        // The negated test also refuses NaN, which fails every comparison.
        if (!(r.x > 0.0f && r.y > 0.0f)) {
            throw FieldError("the reference resolution must be positive in both directions");
        }
    });
    t.field("sortOrder", &Canvas::sortOrder);
});

} // namespace

float Canvas::scaleFor(float windowWidth, float windowHeight) const
{
    if (!(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f)) {
        return 1.0f;
    }
    // A 1920 by 1440 window over 1280 by 720 gives min(1.5, 2) = 1.5.
    return std::min(windowWidth / referenceResolution.x, windowHeight / referenceResolution.y);
}

} // namespace eng
