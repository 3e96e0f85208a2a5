/*
 * Rasterises shapes given as distance functions onto a canvas of float colours, then converts it
 * to bytes. A fill turns its bounds into a range of pixels, shares the rows among threads when
 * there are many, and blends its colour over what earlier fills left, so the order of fills is the
 * stacking order. The sdf functions supply distances, which can be combined into one shape, and
 * the shade functions supply colours that vary with position.
 */
#include "platform/engine/ui/PixelPainter.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

namespace eng {

namespace {

// A fill this large is shared among threads: the splash alone, painted
// pixel by pixel on one core, held up the main menu's first frame. Each
// pixel depends only on its own place, so the picture is the same however
// the rows are shared out.
constexpr long kPixelsWorthSharing = 64 * 1024;
constexpr unsigned kMaxPainters = 4;

unsigned paintersFor(long pixels)
{
    if (pixels < kPixelsWorthSharing) {
        return 1;
    }
    // The core count is reported as 0 when unknown; the clamp turns that into one painter.
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMaxPainters);
}

// Runs `paintRows(first, last)` over [y0, y1), shared among `painters` threads.
template <class PaintRows> void shareRows(int y0, int y1, unsigned painters, const PaintRows& paintRows)
{
    if (painters <= 1 || y1 - y0 < 2) {
        paintRows(y0, y1);
        return;
    }
    const int rows = y1 - y0;
    std::vector<std::thread> helpers;
    helpers.reserve(painters - 1);
    for (unsigned i = 1; i < painters; ++i) {
        // Each share ends where the next begins, even when the division is uneven: 10 rows among 4
        // painters split at 0, 2, 5, 7 and 10. The calling thread takes the first share itself.
        const int first = y0 + rows * static_cast<int>(i) / static_cast<int>(painters);
        const int last = y0 + rows * static_cast<int>(i + 1) / static_cast<int>(painters);
        helpers.emplace_back([&paintRows, first, last] { paintRows(first, last); });
    }
    paintRows(y0, y0 + rows / static_cast<int>(painters));
    for (std::thread& t : helpers) {
        // The helpers hold a reference to paintRows, and the next fill reads the pixels they
        // write, so all must finish before returning.
        t.join();
    }
}

} // namespace

PixelPainter::PixelPainter(int width, int height)
    : width_(width), height_(height), unit_(static_cast<float>(std::min(width, height))),
      // Transparent white, so filtered edges of light pictures never darken.
      pixels_(static_cast<std::size_t>(width) * height, Color{1, 1, 1, 0})
{
}

void PixelPainter::blend(std::size_t at, const Color& c, float coverage)
{
    const float a = c.a * coverage;
    if (a <= 0.0f) {
        return;
    }
    Color& d = pixels_[at];
    // Paint over nothing, or solid paint: the colour itself, without the
    // divisions of a blend (most pixels of a large picture are one or the other).
    if (d.a <= 0.0f || a >= 1.0f) {
        d = Color{c.r, c.g, c.b, a};
        return;
    }
    const float outA = a + d.a * (1.0f - a);
    // Colours are stored without alpha multiplied in, hence the division. White at 0.5 over black
    // at 0.5 gives alpha 0.75 and a channel of 0.5 / 0.75, about 0.67.
    auto mix = [&](float s, float dst) { return (s * a + dst * d.a * (1.0f - a)) / outA; };
    d = Color{mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), outA};
}

void PixelPainter::fill(const Shape& shape, const Color& colour)
{
    fill(shape, [colour](Vec2) { return colour; });
}

void PixelPainter::fill(const Shape& shape, const Color& colour, const Rect& bounds)
{
    fill(shape, [colour](Vec2) { return colour; }, bounds);
}

void PixelPainter::fill(const Shape& shape, const Shade& shade)
{
    const Vec2 e = extent();
    fill(shape, shade, Rect{0, 0, e.x, e.y});
}

void PixelPainter::fill(const Shape& shape, const Shade& shade, const Rect& bounds)
{
    // The range is one pixel wider than the bounds on each side, so that a soft edge lying on them
    // is not cut off, and is then held to the canvas.
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x * unit_)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(bounds.y * unit_)) - 1);
    const int x1 = std::min(width_, static_cast<int>(std::ceil((bounds.x + bounds.width) * unit_)) + 1);
    const int y1 = std::min(height_, static_cast<int>(std::ceil((bounds.y + bounds.height) * unit_)) + 1);
    const auto paintRows = [&](int first, int last) {
        for (int y = first; y < last; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Vec2 p((static_cast<float>(x) + 0.5f) / unit_, (static_cast<float>(y) + 0.5f) / unit_);
                // A centre exactly on the edge gets coverage 0.5; half a pixel inside gives 1 and
                // half a pixel outside gives 0. This holds only if the shape returns distances in
                // the same units as its coordinates.
                const float coverage = std::clamp(0.5f - shape(p) * unit_, 0.0f, 1.0f);
                if (coverage > 0.0f) {
                    blend(static_cast<std::size_t>(y) * width_ + x, shade(p), coverage);
                }
            }
        }
    };
    // In a large fill several threads call the shape and the shade at once, so neither may change
    // shared state. The writes need no lock because no two threads share a row.
    shareRows(y0, y1, paintersFor(static_cast<long>(x1 - x0) * (y1 - y0)), paintRows);
}

UiTexture PixelPainter::finish() const
{
    UiTexture t;
    t.width = width_;
    t.height = height_;
    t.rgba.resize(pixels_.size() * 4);
    // Rounded to the nearest byte; lround itself was a large part of the cost.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        t.rgba[i * 4 + 0] = byte(pixels_[i].r);
        t.rgba[i * 4 + 1] = byte(pixels_[i].g);
        t.rgba[i * 4 + 2] = byte(pixels_[i].b);
        t.rgba[i * 4 + 3] = byte(pixels_[i].a);
    }
    t.version = 1;
    return t;
}

namespace shade {

Color mix(const Color& a, const Color& b, float t)
{
    return Color{lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

PixelPainter::Shade vertical(Color top, Color bottom, float y0, float y1)
{
    return [=](Vec2 p) { return mix(top, bottom, clamp01((p.y - y0) / (y1 - y0))); };
}

} // namespace shade

namespace sdf {

float circle(Vec2 p, Vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float box(Vec2 p, Vec2 centre, Vec2 half, float cornerRadius)
{
    // Per axis, how far the point lies beyond a box shrunk by the corner radius. Below, the length
    // measures points outside, the min term those inside, and subtracting the radius grows the box
    // back with round corners.
    const Vec2 q = glm::abs(p - centre) - half + Vec2(cornerRadius);
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
}

float segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth)
{
    const Vec2 pa = p - a, ba = b - a;
    // The nearest point's place along the line, from 0 at a to 1 at b; the clamp gives the round
    // ends. The two points must differ, or this divides by zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - halfWidth;
}

float polygon(Vec2 p, const std::vector<Vec2>& v)
{
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 e = v[j] - v[i];
        const Vec2 w = p - v[i];
        const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        // The sign flips for each edge crossed at the point's height. One comparison includes its
        // end and the other does not, so a corner shared by two edges is not counted twice.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
            s = -s;
        }
    }
    return s * std::sqrt(d);
}

std::vector<Vec2> starPoints(Vec2 centre, float outer, float inner, int tips)
{
    constexpr float kPi = 3.14159265f;
    std::vector<Vec2> points;
    for (int i = 0; i < 2 * tips; ++i) {
        // Tips and notches alternate at equal angles, 36 degrees apart for five tips. The start at
        // -90 degrees is straight up because y runs down.
        const float angle = -kPi / 2.0f + static_cast<float>(i) * kPi / static_cast<float>(tips);
        const float r = i % 2 == 0 ? outer : inner;
        points.emplace_back(centre.x + r * std::cos(angle), centre.y + r * std::sin(angle));
    }
    return points;
}

} // namespace sdf

} // namespace eng
