/*
 * Paints the menu icons and the title landscape from distance functions: a shape is a formula that
 * goes below 0 inside it, and a fill colours the points where it does. Each painter works back to
 * front, so the order of its fills decides what covers what. Positions are in picture units with y
 * running down; the icons are laid out from 0 to 1, while the splash takes its width from the
 * painter. The table at the end ties each name to its painter, and names() reads that same table.
 */
#include "game/content/MenuPictures.h"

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
using eng::sdf::polygon;
using eng::sdf::segment;
using eng::sdf::starPoints;
using eng::sdf::unite;
using eng::shade::vertical;

constexpr Vec2 kMid{0.5f, 0.5f};

void paintLock(PixelPainter& p)
{
    p.fill([](Vec2 q) { return circle(q, kMid, 0.48f); }, Color{0.08f, 0.09f, 0.12f, 0.85f});
    p.fill([](Vec2 q) { return outline(circle(q, kMid, 0.46f), 0.015f); }, Color{1.0f, 0.8f, 0.3f});
    const Vec2 shackleCentre{0.5f, 0.42f};
    p.fill(
        [=](Vec2 q) {
            const float arc = outline(circle(q, shackleCentre, 0.12f), 0.035f);
            // Keeps the ring only above y = 0.5, a little below its centre at 0.42. The body
            // painted next starts at 0.6 - 0.15 = 0.45 and hides the cut ends.
            return eng::sdf::intersect(arc, q.y - 0.5f);
        },
        Color{0.78f, 0.8f, 0.85f});
    p.fill([](Vec2 q) { return box(q, {0.5f, 0.6f}, {0.2f, 0.15f}, 0.04f); },
           vertical(Color{1.0f, 0.84f, 0.35f}, Color{0.85f, 0.55f, 0.1f}, 0.45f, 0.75f));
    p.fill(
        [](Vec2 q) {
            return unite(circle(q, {0.5f, 0.57f}, 0.04f),
                         polygon(q, {{0.48f, 0.58f}, {0.52f, 0.58f}, {0.535f, 0.68f}, {0.465f, 0.68f}}));
        },
        Color{0.25f, 0.15f, 0.05f});
}

void paintVideo(PixelPainter& p)
{
    p.fill([](Vec2 q) { return box(q, kMid, {0.46f, 0.34f}, 0.1f); },
           vertical(Color{1.0f, 0.45f, 0.25f}, Color{0.85f, 0.15f, 0.15f}, 0.16f, 0.84f));
    p.fill([](Vec2 q) { return outline(box(q, kMid, {0.46f, 0.34f}, 0.1f), 0.012f); }, Color{1, 1, 1, 0.8f});
    // Taking 0.02 off the distance grows the triangle by that much all round and rounds its
    // corners.
    p.fill([](Vec2 q) { return polygon(q, {{0.4f, 0.33f}, {0.66f, 0.5f}, {0.4f, 0.67f}}) - 0.02f; },
           Color::white());
}

void paintCoin(PixelPainter& p)
{
    // The wider dark disc goes first, so a band of 0.47 - 0.42 = 0.05 stays visible as the coin's
    // edge.
    p.fill([](Vec2 q) { return circle(q, kMid, 0.47f); }, Color{0.7f, 0.45f, 0.05f});
    p.fill([](Vec2 q) { return circle(q, kMid, 0.42f); },
           vertical(Color{1.0f, 0.9f, 0.45f}, Color{0.95f, 0.65f, 0.1f}, 0.1f, 0.9f));
    p.fill([](Vec2 q) { return outline(circle(q, kMid, 0.33f), 0.015f); }, Color{0.75f, 0.5f, 0.08f});
    const auto star = starPoints(kMid, 0.2f, 0.085f);
    p.fill([&](Vec2 q) { return polygon(q, star); }, Color{0.8f, 0.52f, 0.08f});
}

void paintStar(PixelPainter& p)
{
    const auto points = starPoints({0.5f, 0.53f}, 0.48f, 0.2f);
    p.fill([&](Vec2 q) { return polygon(q, points) - 0.01f; },
           vertical(Color{1.0f, 0.92f, 0.4f}, Color{1.0f, 0.65f, 0.05f}, 0.05f, 0.95f));
}

// Eight blunt teeth round a ring: the settings control.
void paintGear(PixelPainter& p)
{
    const auto teeth = starPoints(kMid, 0.47f, 0.3f, 8);
    p.fill(
        [&](Vec2 q) {
            // The star's inner corners lie at 0.3, inside the disc of 0.34, so only its outer
            // parts show as teeth. Adding 0.02 shrinks the star. The hole is cut after the union,
            // so it goes through both.
            const float body = unite(circle(q, kMid, 0.34f), polygon(q, teeth) + 0.02f);
            return eng::sdf::subtract(body, circle(q, kMid, 0.14f));
        },
        vertical(Color{0.93f, 0.95f, 0.98f}, Color{0.7f, 0.75f, 0.82f}, 0.05f, 0.95f));
}

void paintArrow(PixelPainter& p, float direction)
{
    // The direction is 1 for right or -1 for left and mirrors the chevron about x = 0.5: right
    // gives tip 0.67 and back 0.37, left gives tip 0.33 and back 0.63.
    const float tip = 0.5f + direction * 0.17f, back = 0.5f - direction * 0.13f;
    p.fill(
        [=](Vec2 q) {
            return unite(segment(q, {back, 0.2f}, {tip, 0.5f}, 0.07f), segment(q, {tip, 0.5f}, {back, 0.8f}, 0.07f));
        },
        Color::white());
}

// Hills as a height field: distance approximated by the height difference.
float ridge(Vec2 q, float base, float amplitude, float seed)
{
    // The three weights add up to 1, so the crest never strays further than the amplitude from the
    // base. The seed only shifts the waves, so the same seed gives the same hills.
    const float h = base - amplitude * (0.55f * std::sin(q.x * 3.1f + seed) + 0.3f * std::sin(q.x * 7.3f + seed * 2.0f) +
                                        0.15f * std::sin(q.x * 17.0f + seed * 3.0f));
    // Below 0 under the crest, since y runs down. A height difference overstates the distance to a
    // slope, which the factor 0.8 makes up for.
    return (h - q.y) * 0.8f;
}

void paintSplash(PixelPainter& p)
{
    const Vec2 e = p.extent();
    // A constant -1 counts as inside everywhere, so this covers the whole picture and has to come
    // first.
    p.fill([](Vec2) { return -1.0f; }, vertical(Color{0.1f, 0.12f, 0.3f}, Color{0.98f, 0.55f, 0.25f}, 0.0f, 0.75f));
    const Vec2 sun{e.x * 0.3f, 0.6f};
    p.fill([=](Vec2 q) { return circle(q, sun, 0.3f); },
           [=](Vec2 q) { return Color{1.0f, 0.8f, 0.45f, 0.35f * eng::clamp01(1.0f - glm::length(q - sun) / 0.3f)}; },
           Rect{sun.x - 0.3f, sun.y - 0.3f, 0.6f, 0.6f});
    p.fill([=](Vec2 q) { return circle(q, sun, 0.12f); }, Color{1.0f, 0.88f, 0.6f},
           Rect{sun.x - 0.12f, sun.y - 0.12f, 0.24f, 0.24f});
    const struct {
        float base, amplitude, seed;
        Color colour;
    } ridges[] = {{0.68f, 0.08f, 1.0f, Color{0.35f, 0.22f, 0.3f}},
                  {0.8f, 0.06f, 4.0f, Color{0.18f, 0.12f, 0.18f}},
                  {0.92f, 0.03f, 9.0f, Color{0.06f, 0.05f, 0.08f}}};
    // Far to near: each ridge is lower and darker than the one before and covers its foot. The
    // first also hides the bottom of the sun.
    for (const auto& r : ridges) {
        // The crest rises at most one amplitude above the base; the extra tenth leaves room for
        // its edge. The first ridge gives 0.68 - 0.088 = 0.592.
        const float top = r.base - r.amplitude * 1.1f;
        p.fill([=](Vec2 q) { return ridge(q, r.base, r.amplitude, r.seed); }, r.colour,
               Rect{0.0f, top, e.x, e.y - top});
    }
    // A reticle over the landscape: the game in one picture.
    const Vec2 c{e.x * 0.68f, 0.5f};
    // Has to hold the hairs too, which reach 0.34 from the centre, further than the ring.
    const Rect around{c.x - 0.36f, c.y - 0.36f, 0.72f, 0.72f};
    const Color ink{0.05f, 0.05f, 0.08f, 0.9f};
    p.fill([=](Vec2 q) { return outline(circle(q, c, 0.32f), 0.012f); }, ink, around);
    // The cross and the dot are painted only over the thin bands they lie in:
    // over the whole reticle's square they cost a third of the picture.
    const float line = 0.004f;
    p.fill(
        [=](Vec2 q) {
            const float gap = 0.05f;
            const float d = segment(q, {c.x - 0.34f, c.y}, {c.x - gap, c.y}, line);
            return unite(d, segment(q, {c.x + gap, c.y}, {c.x + 0.34f, c.y}, line));
        },
        ink, Rect{around.x, c.y - line, around.width, 2.0f * line});
    p.fill(
        [=](Vec2 q) {
            const float gap = 0.05f;
            const float d = segment(q, {c.x, c.y - 0.34f}, {c.x, c.y - gap}, line);
            return unite(d, segment(q, {c.x, c.y + gap}, {c.x, c.y + 0.34f}, line));
        },
        ink, Rect{c.x - line, around.y, 2.0f * line, around.height});
    p.fill([=](Vec2 q) { return circle(q, c, 0.008f); }, Color{0.9f, 0.1f, 0.1f},
           Rect{c.x - 0.008f, c.y - 0.008f, 0.016f, 0.016f});
}

// A new picture needs only a painter and a row here. The two arrows share one painter, so small
// lambdas supply the direction.
const eng::PictureRegistration registrations[] = {
    {{"lock"}, paintLock},
    {{"video"}, paintVideo},
    {{"coin"}, paintCoin},
    {{"star"}, paintStar},
    {{"gear"}, paintGear},
    {{"arrow-left"}, [](PixelPainter& p) { paintArrow(p, -1.0f); }},
    {{"arrow-right"}, [](PixelPainter& p) { paintArrow(p, 1.0f); }},
    {{"splash", 1024, 576}, paintSplash},
};

} // namespace

std::vector<std::string> MenuPictures::names() { return eng::registeredNames(registrations); }

} // namespace sniper
