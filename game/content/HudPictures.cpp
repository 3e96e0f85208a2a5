#include "game/content/HudPictures.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ui/PictureRegistration.h"
#include "platform/engine/core/RegisteredNames.h"
#include "platform/engine/ui/PixelPainter.h"

namespace sniper {

namespace {

using eng::Color;
using eng::PixelPainter;
using eng::Rect;
using eng::Vec2;
using eng::sdf::box;
using eng::sdf::circle;
using eng::sdf::outline;
using eng::sdf::segment;
using eng::sdf::unite;

constexpr Vec2 kMid{0.5f, 0.5f};

void paintScope(PixelPainter& p)
{
    const float r = 0.485f;
    const Color black = Color::black();
    // Everything outside the lens, then a soft darkening towards its rim.
    p.fill([=](Vec2 q) { return -circle(q, kMid, r); }, black);
    const Rect lens{0.5f - r, 0.5f - r, 2.0f * r, 2.0f * r};
    p.fill([=](Vec2 q) { return outline(circle(q, kMid, r - 0.03f), 0.03f); },
           [=](Vec2 q) {
               // The darkening starts at r - 0.06 = 0.425 from the centre and reaches its full
               // 0.55 at the rim, 0.485. Halfway, at 0.455, the alpha is 0.275.
               return Color{0, 0, 0, 0.55f * eng::clamp01((glm::length(q - kMid) - (r - 0.06f)) / 0.06f)};
           },
           lens);
    // Thin hairs through the centre, heavy posts towards the rim.
    p.fill([](Vec2 q) { return box(q, kMid, {0.5f, 0.0011f}); }, black, Rect{0.0f, 0.49f, 1.0f, 0.02f});
    p.fill([](Vec2 q) { return box(q, kMid, {0.0011f, 0.5f}); }, black, Rect{0.49f, 0.0f, 0.02f, 1.0f});
    for (const Vec2 post : {Vec2{0.18f, 0.5f}, Vec2{0.82f, 0.5f}}) {
        p.fill([=](Vec2 q) { return box(q, post, {0.14f, 0.006f}); }, black,
               Rect{post.x - 0.15f, post.y - 0.01f, 0.3f, 0.02f});
    }
    p.fill([](Vec2 q) { return box(q, {0.5f, 0.82f}, {0.006f, 0.14f}); }, black, Rect{0.49f, 0.67f, 0.02f, 0.3f});
    // Mil dots along both hairs.
    for (int i = 1; i <= 4; ++i) {
        // The dots sit 0.035, 0.07, 0.105 and 0.14 from the centre. The posts begin 0.18 out, so
        // the last dot stays clear of them.
        const float o = 0.035f * static_cast<float>(i);
        for (const Vec2 dot : {Vec2{0.5f - o, 0.5f}, Vec2{0.5f + o, 0.5f}, Vec2{0.5f, 0.5f - o}, Vec2{0.5f, 0.5f + o}}) {
            p.fill([=](Vec2 q) { return circle(q, dot, 0.0045f); }, black,
                   Rect{dot.x - 0.006f, dot.y - 0.006f, 0.012f, 0.012f});
        }
    }
}

void paintCrosshair(PixelPainter& p)
{
    auto arms = [](Vec2 q, float grow) {
        // The grow value thickens the strokes without moving their ends. For the rim, 0.025 gives
        // a half width of 0.06, so the round caps reach 0.48 from the centre and still fit in the
        // picture.
        const float w = 0.035f + grow, gap = 0.12f, len = 0.42f;
        float d = segment(q, {0.5f, 0.5f - gap}, {0.5f, 0.5f - len}, w);
        d = unite(d, segment(q, {0.5f, 0.5f + gap}, {0.5f, 0.5f + len}, w));
        d = unite(d, segment(q, {0.5f - gap, 0.5f}, {0.5f - len, 0.5f}, w));
        d = unite(d, segment(q, {0.5f + gap, 0.5f}, {0.5f + len, 0.5f}, w));
        return unite(d, circle(q, kMid, 0.03f + grow));
    };
    // A dark rim keeps it readable on bright sky and snow.
    p.fill([&](Vec2 q) { return arms(q, 0.025f); }, Color{0, 0, 0, 0.6f});
    p.fill([&](Vec2 q) { return arms(q, 0.0f); }, Color::white());
}

// Four ticks round the aim point, leaving the target itself clear.
float markerTicks(Vec2 q, float grow)
{
    const float w = 0.045f + grow, from = 0.2f, to = 0.44f;
    float d = segment(q, {0.5f - from, 0.5f - from}, {0.5f - to, 0.5f - to}, w);
    d = unite(d, segment(q, {0.5f + from, 0.5f - from}, {0.5f + to, 0.5f - to}, w));
    d = unite(d, segment(q, {0.5f - from, 0.5f + from}, {0.5f - to, 0.5f + to}, w));
    return unite(d, segment(q, {0.5f + from, 0.5f + from}, {0.5f + to, 0.5f + to}, w));
}

void paintHitMarker(PixelPainter& p)
{
    p.fill([](Vec2 q) { return markerTicks(q, 0.025f); }, Color{0, 0, 0, 0.6f});
    p.fill([](Vec2 q) { return markerTicks(q, 0.0f); }, Color::white());
}

// The ticks with a ring through them: a head, not a body.
void paintHeadMarker(PixelPainter& p)
{
    const auto mark = [](Vec2 q, float grow) {
        return unite(markerTicks(q, grow), outline(circle(q, kMid, 0.3f), 0.03f + grow));
    };
    p.fill([&](Vec2 q) { return mark(q, 0.025f); }, Color{0, 0, 0, 0.6f});
    p.fill([&](Vec2 q) { return mark(q, 0.0f); }, Color::white());
}

void paintDot(PixelPainter& p)
{
    p.fill([](Vec2 q) { return circle(q, kMid, 0.42f); }, Color::white());
}

void paintHealth(PixelPainter& p)
{
    p.fill([](Vec2 q) { return box(q, kMid, Vec2(0.46f), 0.12f); }, Color::white());
    p.fill([](Vec2 q) { return unite(box(q, kMid, {0.3f, 0.1f}, 0.02f), box(q, kMid, {0.1f, 0.3f}, 0.02f)); },
           Color{0.85f, 0.1f, 0.12f});
}

void paintBullet(PixelPainter& p)
{
    // A cartridge standing up: copper tip on a brass case with a rim.
    p.fill(
        [](Vec2 q) {
            // Two discs of radius 0.2, set 0.1 to either side, overlap in a pointed shape. At y =
            // 0.42 it spans 0.4 to 0.6, exactly the width of the case below, and its point lies
            // near y = 0.247.
            const float ogive = eng::sdf::intersect(circle(q, {0.5f + 0.1f, 0.42f}, 0.2f),
                                                    circle(q, {0.5f - 0.1f, 0.42f}, 0.2f));
            return eng::sdf::intersect(ogive, q.y - 0.42f);
        },
        eng::shade::vertical(Color{0.95f, 0.6f, 0.4f}, Color{0.7f, 0.35f, 0.2f}, 0.05f, 0.42f));
    p.fill([](Vec2 q) { return box(q, {0.5f, 0.64f}, {0.1f, 0.22f}, 0.01f); },
           [](Vec2 q) {
               // The highlight peaks at x = 0.47, left of the middle. It fades to 0.58 at the
               // case's left edge and 0.22 at the right, which makes the flat box look round.
               const float shine = 1.0f - std::abs(q.x - 0.47f) * 6.0f;
               return eng::shade::mix(Color{0.75f, 0.55f, 0.15f}, Color{1.0f, 0.88f, 0.5f}, eng::clamp01(shine));
           });
    p.fill([](Vec2 q) { return box(q, {0.5f, 0.875f}, {0.115f, 0.02f}, 0.005f); }, Color{0.6f, 0.42f, 0.1f});
}

// The distance to the line through a and b, below 0 on its right seen from
// a towards b (picture y runs down, so a clockwise triangle has its inside there).
float side(Vec2 q, Vec2 a, Vec2 b)
{
    const Vec2 e = b - a;
    return (e.x * (q.y - a.y) - e.y * (q.x - a.x)) / std::hypot(e.x, e.y) * -1.0f;
}

float triangle(Vec2 q, Vec2 a, Vec2 b, Vec2 c)
{
    return std::max({side(q, a, b), side(q, b, c), side(q, c, a)});
}

// An arrowhead pointing up, with a dark rim: the driving screen's guidance
// turns it towards the next marker, the map turns it the way the car faces.
void paintGuidance(PixelPainter& p)
{
    const Vec2 tip{0.5f, 0.08f}, left{0.14f, 0.86f}, right{0.86f, 0.86f}, notch{0.5f, 0.66f};
    const auto head = [=](Vec2 q) {
        return eng::sdf::subtract(triangle(q, tip, right, left), triangle(q, notch, right, left));
    };
    p.fill([&](Vec2 q) { return head(q) - 0.035f; }, Color{0, 0, 0, 0.55f});
    p.fill(head, Color::white());
}

// The scope is drawn over the whole view with its aspect kept, so the bands
// beside the square lens are black too.
const eng::PictureRegistration registrations[] = {
    {{"scope", 1024, 1024, 0.0f, Color::black()}, paintScope},
    {{"crosshair", 128, 128}, paintCrosshair},
    {{"hitmarker", 128, 128}, paintHitMarker},
    {{"headmarker", 128, 128}, paintHeadMarker},
    {{"dot", 32, 32}, paintDot},
    {{"health"}, paintHealth},
    {{"bullet"}, paintBullet},
    {{"guidance", 128, 128}, paintGuidance},
};

} // namespace

std::vector<std::string> HudPictures::names() { return eng::registeredNames(registrations); }

} // namespace sniper
