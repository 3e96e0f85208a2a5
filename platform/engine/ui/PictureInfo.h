#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/engine/core/Math.h"

namespace eng {

// What the interface needs to know of a picture before it is painted.
struct PictureInfo {
    // So a table can list only what differs: {"badge"}, {"icon", 128, 128}.
    PictureInfo(std::string pictureName, int pixelsWide = 256, int pixelsHigh = 256, float slicedBorder = 0.0f,
                std::optional<Color> padColour = std::nullopt)
        : name(std::move(pictureName)), width(pixelsWide), height(pixelsHigh), slice(slicedBorder), pad(padColour)
    {
    }

    std::string name;
    int width;
    int height;
    // Borders kept unstretched, as a fraction of the picture's side (nine-slice).
    float slice;
    // With preserved aspect, the bands beside the picture take this colour, so
    // an overlay that must cover the window stays solid to its edges.
    std::optional<Color> pad;
    // A round picture's outer and inner radius as shares of its side, when
    // nothing is painted outside the ring between them (a disc has an inner
    // radius of 0): the renderer then covers only the ring, not the square,
    // which saves blending every empty pixel of the touch controls.
    Vec2 disc{0.0f, 0.0f};
};

} // namespace eng
