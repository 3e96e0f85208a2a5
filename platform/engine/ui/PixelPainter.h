#pragma once

#include <functional>
#include <vector>

#include "platform/engine/ui/Gui.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/ui/UiDrawList.h"

namespace eng {

// Paints pictures in code from signed distance functions, so every edge is
// anti-aliased: a pixel's coverage is how far its centre lies inside the
// shape, in pixels. Coordinates are in units of the picture's shorter side
// (a square picture spans 0..1), y down.
class PixelPainter {
public:
    using Shape = std::function<float(Vec2)>; // signed distance, negative inside
    using Shade = std::function<Color(Vec2)>;

    PixelPainter(int width, int height);

    Vec2 extent() const { return {width_ / unit_, height_ / unit_}; }

    void fill(const Shape& shape, const Color& colour);
    void fill(const Shape& shape, const Shade& shade);
    // Like fill, but only within `bounds` (unit coordinates): for big pictures.
    void fill(const Shape& shape, const Shade& shade, const Rect& bounds);
    void fill(const Shape& shape, const Color& colour, const Rect& bounds);

    UiTexture finish() const;

private:
    void blend(std::size_t at, const Color& c, float coverage);

    int width_, height_;
    float unit_;
    std::vector<Color> pixels_;
};

// Shades for the painter.
namespace shade {

Color mix(const Color& a, const Color& b, float t);
// From `top` at y0 down to `bottom` at y1, holding each colour beyond.
PixelPainter::Shade vertical(Color top, Color bottom, float y0, float y1);

} // namespace shade

// Signed distance functions for the painter.
namespace sdf {

float circle(Vec2 p, Vec2 centre, float radius);
// A box with rounded corners; `half` is half its size.
float box(Vec2 p, Vec2 centre, Vec2 half, float cornerRadius = 0.0f);
// A line from a to b with round ends.
float segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth);
float polygon(Vec2 p, const std::vector<Vec2>& points);
// The corners of a star for `polygon`, its first tip straight up.
std::vector<Vec2> starPoints(Vec2 centre, float outer, float inner, int tips = 5);
// A shape's outline band of the given half width.
inline float outline(float d, float halfWidth) { return std::abs(d) - halfWidth; }
inline float unite(float a, float b) { return std::min(a, b); }
inline float subtract(float a, float b) { return std::max(a, -b); }
inline float intersect(float a, float b) { return std::max(a, b); }

} // namespace sdf

} // namespace eng
