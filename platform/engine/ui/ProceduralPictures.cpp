/*
 * Holds a table of named pictures, each with its size and the function that paints it, and offers
 * lookup by name and painting to a texture. The table is built on first use and then kept.
 * Pictures registered elsewhere wait in a separate list that is copied in at that moment, so they
 * must be registered before anything looks up, lists or paints a picture. Each painter lays its
 * fills from back to front on a canvas measured in units of the shorter side.
 */
#include "platform/engine/ui/ProceduralPictures.h"

#include <cmath>
#include <functional>
#include <map>

#include "platform/engine/ui/PixelPainter.h"

namespace eng {

namespace {

using sdf::box;
using sdf::circle;
using sdf::outline;
using sdf::polygon;
using sdf::segment;
using sdf::subtract;
using sdf::unite;

constexpr Vec2 kMid{0.5f, 0.5f};
constexpr float kPi = 3.14159265f;

Color rgb(float r, float g, float b, float a = 1.0f) { return Color{r, g, b, a}; }

Color mixColour(const Color& a, const Color& b, float t)
{
    return Color{lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// A top-to-bottom gradient between two colours over [top, bottom].
PixelPainter::Shade vertical(Color top, Color bottom, float y0, float y1)
{
    // The position is clamped to 0..1, so each colour holds beyond its end. Over 0.45 to 0.75, a
    // point at 0.6 gets an even mix.
    return [=](Vec2 p) { return mixColour(top, bottom, clamp01((p.y - y0) / (y1 - y0))); };
}

std::vector<Vec2> starPoints(Vec2 centre, float outer, float inner)
{
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, outer and inner in turn, the first straight up because y
        // runs down.
        const float angle = -kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        points.emplace_back(centre.x + r * std::cos(angle), centre.y + r * std::sin(angle));
    }
    return points;
}

// A radius of 0.48 leaves a margin of about 5 pixels at size 256, room for the soft edge.
void paintCircle(PixelPainter& p) { p.fill([](Vec2 q) { return circle(q, kMid, 0.48f); }, Color::white()); }

void paintRing(PixelPainter& p)
{
    // The band reaches 0.04 to either side of radius 0.44, so its outer edge matches that of the
    // plain circle.
    p.fill([](Vec2 q) { return outline(circle(q, kMid, 0.44f), 0.04f); }, Color::white());
}

void paintRounded(PixelPainter& p)
{
    // The corners end 0.23 from the picture's side, 0.01 of margin plus 0.22 of radius. That lies
    // within the 0.3 slice given in the table, so stretching the middle leaves them undistorted.
    p.fill([](Vec2 q) { return box(q, kMid, Vec2(0.49f), 0.22f); }, Color::white());
}

void paintScope(PixelPainter& p)
{
    const float r = 0.485f;
    const Color black = Color::black();
    // Everything outside the lens, then a soft darkening towards its rim.
    p.fill([=](Vec2 q) { return -circle(q, kMid, r); }, black);
    const Rect lens{0.5f - r, 0.5f - r, 2.0f * r, 2.0f * r};
    // The band covers radius 0.425 to 0.485, and the shade's alpha climbs from 0 to 0.55 over the
    // same span, so the darkening has no visible inner edge.
    p.fill([=](Vec2 q) { return outline(circle(q, kMid, r - 0.03f), 0.03f); },
           [=](Vec2 q) { return rgb(0, 0, 0, 0.55f * clamp01((glm::length(q - kMid) - (r - 0.06f)) / 0.06f)); }, lens);
    // Thin hairs through the centre, heavy posts towards the rim.
    p.fill([](Vec2 q) { return box(q, kMid, {0.5f, 0.0011f}); }, black, Rect{0.0f, 0.49f, 1.0f, 0.02f});
    // The bounds keep each hair to a narrow strip instead of testing every pixel of a 1024 by 1024
    // picture.
    p.fill([](Vec2 q) { return box(q, kMid, {0.0011f, 0.5f}); }, black, Rect{0.49f, 0.0f, 0.02f, 1.0f});
    for (const Vec2 post : {Vec2{0.18f, 0.5f}, Vec2{0.82f, 0.5f}}) {
        // The left post runs from 0.04 to 0.32 and the right one from 0.68 to 0.96, both ending
        // 0.18 short of the centre.
        p.fill([=](Vec2 q) { return box(q, post, {0.14f, 0.006f}); }, black,
               Rect{post.x - 0.15f, post.y - 0.01f, 0.3f, 0.02f});
    }
    // Only the lower half gets an upright post; above the centre the thin hair stands alone.
    p.fill([](Vec2 q) { return box(q, {0.5f, 0.82f}, {0.006f, 0.14f}); }, black, Rect{0.49f, 0.67f, 0.02f, 0.3f});
    // Mil dots along both hairs.
    for (int i = 1; i <= 4; ++i) {
        // The dots lie 0.035 to 0.14 from the centre, so the last one stays clear of the posts.
        const float o = 0.035f * static_cast<float>(i);
        for (const Vec2 dot : {Vec2{0.5f - o, 0.5f}, Vec2{0.5f + o, 0.5f}, Vec2{0.5f, 0.5f - o}, Vec2{0.5f, 0.5f + o}}) {
            p.fill([=](Vec2 q) { return circle(q, dot, 0.0045f); }, black, Rect{dot.x - 0.006f, dot.y - 0.006f, 0.012f, 0.012f});
        }
    }
}

void paintCrosshair(PixelPainter& p)
{
    auto arms = [](Vec2 q, float grow) {
        // Growing widens the arms and the centre dot but moves nothing, so the same figure serves
        // as rim and as cross. At 0.025 the round ends reach 0.48 from the centre, still inside
        // the picture.
        const float w = 0.035f + grow, gap = 0.12f, len = 0.42f;
        float d = segment(q, {0.5f, 0.5f - gap}, {0.5f, 0.5f - len}, w);
        d = unite(d, segment(q, {0.5f, 0.5f + gap}, {0.5f, 0.5f + len}, w));
        d = unite(d, segment(q, {0.5f - gap, 0.5f}, {0.5f - len, 0.5f}, w));
        d = unite(d, segment(q, {0.5f + gap, 0.5f}, {0.5f + len, 0.5f}, w));
        return unite(d, circle(q, kMid, 0.03f + grow));
    };
    // A dark rim keeps it readable on bright sky and snow.
    p.fill([&](Vec2 q) { return arms(q, 0.025f); }, rgb(0, 0, 0, 0.6f));
    // Painted second, leaving 0.025 of the dark figure showing all round, about 3 pixels at size
    // 128.
    p.fill([&](Vec2 q) { return arms(q, 0.0f); }, Color::white());
}

void paintLock(PixelPainter& p)
{
    p.fill([](Vec2 q) { return circle(q, kMid, 0.48f); }, rgb(0.08f, 0.09f, 0.12f, 0.85f));
    p.fill([](Vec2 q) { return outline(circle(q, kMid, 0.46f), 0.015f); }, rgb(1.0f, 0.8f, 0.3f));
    const Vec2 shackleCentre{0.5f, 0.42f};
    p.fill(
        [=](Vec2 q) {
            // A ring of which only the part above y = 0.5 is kept. The body, painted afterwards,
            // starts at 0.45 and hides the cut ends.
            const float arc = outline(circle(q, shackleCentre, 0.12f), 0.035f);
            return sdf::intersect(arc, q.y - 0.5f);
        },
        rgb(0.78f, 0.8f, 0.85f));
    p.fill([](Vec2 q) { return box(q, {0.5f, 0.6f}, {0.2f, 0.15f}, 0.04f); },
           vertical(rgb(1.0f, 0.84f, 0.35f), rgb(0.85f, 0.55f, 0.1f), 0.45f, 0.75f));
    p.fill(
        [](Vec2 q) {
            // The keyhole is a disc joined to a trapezoid that widens downwards; they overlap, so
            // no seam shows.
            return unite(circle(q, {0.5f, 0.57f}, 0.04f),
                         polygon(q, {{0.48f, 0.58f}, {0.52f, 0.58f}, {0.535f, 0.68f}, {0.465f, 0.68f}}));
        },
        rgb(0.25f, 0.15f, 0.05f));
}

void paintVideo(PixelPainter& p)
{
    p.fill([](Vec2 q) { return box(q, kMid, {0.46f, 0.34f}, 0.1f); },
           vertical(rgb(1.0f, 0.45f, 0.25f), rgb(0.85f, 0.15f, 0.15f), 0.16f, 0.84f));
    p.fill([](Vec2 q) { return outline(box(q, kMid, {0.46f, 0.34f}, 0.1f), 0.012f); }, rgb(1, 1, 1, 0.8f));
    // Subtracting 0.02 from the distance grows the triangle by that much and rounds its corners.
    p.fill([](Vec2 q) { return polygon(q, {{0.4f, 0.33f}, {0.66f, 0.5f}, {0.4f, 0.67f}}) - 0.02f; },
           Color::white());
}

void paintCoin(PixelPainter& p)
{
    p.fill([](Vec2 q) { return circle(q, kMid, 0.47f); }, rgb(0.7f, 0.45f, 0.05f));
    // Smaller than the dark disc beneath it, which leaves a rim 0.05 wide.
    p.fill([](Vec2 q) { return circle(q, kMid, 0.42f); },
           vertical(rgb(1.0f, 0.9f, 0.45f), rgb(0.95f, 0.65f, 0.1f), 0.1f, 0.9f));
    p.fill([](Vec2 q) { return outline(circle(q, kMid, 0.33f), 0.015f); }, rgb(0.75f, 0.5f, 0.08f));
    p.fill([](Vec2 q) { return polygon(q, starPoints(kMid, 0.2f, 0.085f)); }, rgb(0.8f, 0.52f, 0.08f));
}

void paintStar(PixelPainter& p)
{
    // A star reaches less far down than up, so its centre sits below the middle: the top tip is at
    // 0.05 and the lower tips near 0.92. The corners are computed once, and the fill may borrow
    // them because it returns only when every pixel is done.
    const auto points = starPoints({0.5f, 0.53f}, 0.48f, 0.2f);
    p.fill([&](Vec2 q) { return polygon(q, points) - 0.01f; },
           vertical(rgb(1.0f, 0.92f, 0.4f), rgb(1.0f, 0.65f, 0.05f), 0.05f, 0.95f));
}

void paintArrow(PixelPainter& p, float direction)
{
    // The direction is 1 for right and -1 for left. Right puts the tip at 0.67 and the open ends
    // at 0.37; left mirrors that to 0.33 and 0.63.
    const float tip = 0.5f + direction * 0.17f, back = 0.5f - direction * 0.13f;
    p.fill(
        [=](Vec2 q) {
            return unite(segment(q, {back, 0.2f}, {tip, 0.5f}, 0.07f), segment(q, {tip, 0.5f}, {back, 0.8f}, 0.07f));
        },
        Color::white());
}

void paintHealth(PixelPainter& p)
{
    p.fill([](Vec2 q) { return box(q, kMid, Vec2(0.46f), 0.12f); }, Color::white());
    p.fill([](Vec2 q) { return unite(box(q, kMid, {0.3f, 0.1f}, 0.02f), box(q, kMid, {0.1f, 0.3f}, 0.02f)); },
           rgb(0.85f, 0.1f, 0.12f));
}

void paintBullet(PixelPainter& p)
{
    // A cartridge standing up: copper tip on a brass case with a rim.
    p.fill(
        [](Vec2 q) {
            // Two circles set 0.1 to either side overlap in a pointed lens. At y = 0.42 it is 0.1
            // wide each way, the same as the case, so the two parts meet flush once the lower half
            // is cut away.
            const float ogive = sdf::intersect(circle(q, {0.5f + 0.1f, 0.42f}, 0.2f),
                                               circle(q, {0.5f - 0.1f, 0.42f}, 0.2f));
            return sdf::intersect(ogive, q.y - 0.42f);
        },
        vertical(rgb(0.95f, 0.6f, 0.4f), rgb(0.7f, 0.35f, 0.2f), 0.05f, 0.42f));
    p.fill([](Vec2 q) { return box(q, {0.5f, 0.64f}, {0.1f, 0.22f}, 0.01f); },
           [](Vec2 q) {
               // Brightest slightly left of the middle, fading to nothing a sixth of a unit away,
               // which makes the flat case look round.
               const float shine = 1.0f - std::abs(q.x - 0.47f) * 6.0f;
               return mixColour(rgb(0.75f, 0.55f, 0.15f), rgb(1.0f, 0.88f, 0.5f), clamp01(shine));
           });
    p.fill([](Vec2 q) { return box(q, {0.5f, 0.875f}, {0.115f, 0.02f}, 0.005f); }, rgb(0.6f, 0.42f, 0.1f));
}

// Hills as a height field: distance approximated by the height difference.
float ridge(Vec2 q, float base, float amplitude, float seed)
{
    // The three weights add up to 1, so the skyline stays within one amplitude of the base.
    const float h = base - amplitude * (0.55f * std::sin(q.x * 3.1f + seed) + 0.3f * std::sin(q.x * 7.3f + seed * 2.0f) +
                                        0.15f * std::sin(q.x * 17.0f + seed * 3.0f));
    // Positive above the skyline and negative below, so the ground is filled. On a slope the
    // height difference exceeds the true distance, and the factor shrinks it a little.
    return (h - q.y) * 0.8f;
}

void paintSplash(PixelPainter& p)
{
    const Vec2 e = p.extent();
    // A constant negative distance lies inside everywhere, so the sky covers the whole canvas.
    p.fill([](Vec2) { return -1.0f; }, vertical(rgb(0.1f, 0.12f, 0.3f), rgb(0.98f, 0.55f, 0.25f), 0.0f, 0.75f));
    const Vec2 sun{e.x * 0.3f, 0.6f};
    // The glow's alpha falls from 0.35 at the sun's centre to 0 at the circle's edge, so no
    // outline shows.
    p.fill([=](Vec2 q) { return circle(q, sun, 0.3f); },
           [=](Vec2 q) { return rgb(1.0f, 0.8f, 0.45f, 0.35f * clamp01(1.0f - glm::length(q - sun) / 0.3f)); },
           Rect{sun.x - 0.3f, sun.y - 0.3f, 0.6f, 0.6f});
    p.fill([=](Vec2 q) { return circle(q, sun, 0.12f); }, rgb(1.0f, 0.88f, 0.6f),
           Rect{sun.x - 0.12f, sun.y - 0.12f, 0.24f, 0.24f});
    const struct {
        float base, amplitude, seed;
        Color colour;
    } ridges[] = {{0.68f, 0.08f, 1.0f, rgb(0.35f, 0.22f, 0.3f)},
                  {0.8f, 0.06f, 4.0f, rgb(0.18f, 0.12f, 0.18f)},
                  {0.92f, 0.03f, 9.0f, rgb(0.06f, 0.05f, 0.08f)}};
    // Painted from the farthest ridge to the nearest, each lower and darker than the one it partly
    // covers.
    for (const auto& r : ridges) {
        // The bounds start slightly above the highest possible crest, 0.592 for the first ridge,
        // so no peak is clipped.
        const float top = r.base - r.amplitude * 1.1f;
        p.fill([=](Vec2 q) { return ridge(q, r.base, r.amplitude, r.seed); }, r.colour,
               Rect{0.0f, top, e.x, e.y - top});
    }
    // A reticle over the landscape: the game in one picture.
    const Vec2 c{e.x * 0.68f, 0.5f};
    // Large enough for everything drawn around this centre: the arms with their round ends reach
    // 0.344 and the ring 0.332.
    const Rect around{c.x - 0.36f, c.y - 0.36f, 0.72f, 0.72f};
    p.fill([=](Vec2 q) { return outline(circle(q, c, 0.32f), 0.012f); }, rgb(0.05f, 0.05f, 0.08f, 0.9f), around);
    p.fill(
        [=](Vec2 q) {
            const float gap = 0.05f;
            float d = segment(q, {c.x - 0.34f, c.y}, {c.x - gap, c.y}, 0.004f);
            d = unite(d, segment(q, {c.x + gap, c.y}, {c.x + 0.34f, c.y}, 0.004f));
            d = unite(d, segment(q, {c.x, c.y - 0.34f}, {c.x, c.y - gap}, 0.004f));
            return unite(d, segment(q, {c.x, c.y + gap}, {c.x, c.y + 0.34f}, 0.004f));
        },
        rgb(0.05f, 0.05f, 0.08f, 0.9f), around);
    p.fill([=](Vec2 q) { return circle(q, c, 0.008f); }, rgb(0.9f, 0.1f, 0.1f), around);
}

PictureInfo picture(std::string name, int width = 256, int height = 256, float slice = 0.0f,
                    std::optional<Color> pad = std::nullopt)
{
    return PictureInfo{std::move(name), width, height, slice, pad};
}

struct Entry {
    PictureInfo info;
    std::function<void(PixelPainter&)> paint;
};

// Pictures the game adds while the program starts.
std::vector<Entry>& addedEntries()
{
    // A static inside the function is created by the first registration that needs it, whichever
    // source file's statics are initialised first.
    static std::vector<Entry> added;
    return added;
}

const std::vector<Entry>& entries()
{
    static const std::vector<Entry> all = [] {
        std::vector<Entry> out = {
        {picture("white", 8, 8), [](PixelPainter& p) { p.fill([](Vec2) { return -1.0f; }, Color::white()); }},
        {picture("circle"), paintCircle},
        {picture("ring"), paintRing},
        {picture("rounded", 256, 256, 0.3f), paintRounded},
        {picture("scope", 1024, 1024, 0.0f, Color::black()), paintScope},
        {picture("crosshair", 128, 128), paintCrosshair},
        {picture("lock"), paintLock},
        {picture("video"), paintVideo},
        {picture("coin"), paintCoin},
        {picture("star"), paintStar},
        {picture("arrow-left"), [](PixelPainter& p) { paintArrow(p, -1.0f); }},
        {picture("arrow-right"), [](PixelPainter& p) { paintArrow(p, 1.0f); }},
        {picture("splash", 1024, 576), paintSplash},
        {picture("health"), paintHealth},
        {picture("bullet"), paintBullet},
        };
        // Added pictures follow the built-in ones, so a lookup, which takes the first match, finds
        // the built-in one when names coincide.
        out.insert(out.end(), addedEntries().begin(), addedEntries().end());
        return out;
    }();
    return all;
}

} // namespace

PictureRegistration::PictureRegistration(PictureInfo info, std::function<void(PixelPainter&)> paint)
    : name_(info.name)
{
    // The name was copied in the initialiser list, before the description is moved away here.
    addedEntries().push_back(Entry{std::move(info), std::move(paint)});
}

const std::vector<PictureInfo>& pictures()
{
    // Copied once and never changed afterwards, so the pointers findPicture returns stay valid
    // while the program runs.
    static const std::vector<PictureInfo> infos = [] {
        std::vector<PictureInfo> out;
        for (const Entry& e : entries()) {
            out.push_back(e.info);
        }
        return out;
    }();
    return infos;
}

const PictureInfo* findPicture(std::string_view name)
{
    for (const PictureInfo& p : pictures()) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

std::string pictureNames()
{
    std::string out;
    for (const PictureInfo& p : pictures()) {
        out += (out.empty() ? "\"" : ", \"") + p.name + "\"";
    }
    return out;
}

UiTexture paintPicture(const PictureInfo& picture)
{
    // The canvas takes its size from the description passed in, not from the table. A name the
    // table lacks leaves it fully transparent.
    PixelPainter painter(picture.width, picture.height);
    for (const Entry& e : entries()) {
        if (e.info.name == picture.name) {
            e.paint(painter);
        }
    }
    return painter.finish();
}

} // namespace eng
