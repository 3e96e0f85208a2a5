/*
 * Fits a 4:3 band into windows narrower than that, and leaves other windows whole.
 */
#include "platform/engine/ui/ScreenArea.h"

#include <cmath>

namespace eng {

bool letterboxed(float width, float height) { return width > 0.0f && width < height * kNarrowestAspect; }

Rect screenArea(float width, float height)
{
    if (!letterboxed(width, height)) {
        return Rect{0.0f, 0.0f, width, height};
    }
    // A 900 by 1600 window gets a band 675 high, starting at 462 (462.5 rounded down).
    const float band = std::round(width / kNarrowestAspect);
    return Rect{0.0f, std::floor((height - band) * 0.5f), width, band};
}

} // namespace eng
