/*
 * Paints a scene for each mission and a set of small icons, all from distance functions that are
 * below 0 inside a shape. Parts such as people, animals, cars and buildings each have a painter
 * that takes a position and a size, and a scene calls them from back to front: land first, as it
 * covers the whole picture, then the background, the figures and last the reticle. headOf and
 * animalHead serve both the figures and the aim, so a reticle follows its target when that moves.
 * The table at the end links names to painters.
 */
#include "game/content/MissionPictures.h"

#include <array>
#include <cmath>
#include <functional>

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
using eng::sdf::subtract;
using eng::sdf::unite;

// 480 by 320 makes a scene 1.5 units wide and 1 high. The scenes place their figures at fixed x
// values in that range, so another aspect would leave them off balance or cut them off.
constexpr int kWide = 480;
constexpr int kHigh = 320;
// Where the ground meets the sky, in picture units (the height is 1).
constexpr float kHorizon = 0.66f;

using eng::shade::mix;
using eng::shade::vertical;

// Bounds around a point, for fills that only touch a small part of the picture.
Rect around(Vec2 c, float halfWidth, float halfHeight)
{
    // Turns a centre and half sizes into a corner and full sizes. Bounds tighter than the shape
    // would cut it, so callers leave a margin or match the shape's own reach.
    return Rect{c.x - halfWidth, c.y - halfHeight, 2.0f * halfWidth, 2.0f * halfHeight};
}

// --- the land -----------------------------------------------------------

struct Sky {
    // Filled by position in this order, with the near ground before the far. The sky blends from
    // top to horizon, the ground from groundFar at the horizon to groundNear at the bottom edge.
    Color top, horizon, groundNear, groundFar, hills;
};

// In all these skies the far ground is lighter than the near, so the land pales with distance.
const Sky kDusk{{0.16f, 0.14f, 0.34f}, {0.96f, 0.56f, 0.3f}, {0.16f, 0.13f, 0.12f}, {0.3f, 0.22f, 0.2f},
                {0.32f, 0.2f, 0.28f}};
const Sky kNight{{0.03f, 0.05f, 0.12f}, {0.16f, 0.22f, 0.38f}, {0.05f, 0.06f, 0.08f}, {0.1f, 0.12f, 0.16f},
                 {0.09f, 0.11f, 0.18f}};
const Sky kDay{{0.32f, 0.55f, 0.86f}, {0.8f, 0.88f, 0.92f}, {0.3f, 0.42f, 0.2f}, {0.52f, 0.6f, 0.32f},
               {0.42f, 0.55f, 0.48f}};

// Distance to rolling hills, below 0 under their crest. The seed shifts the waves, giving each
// scene its own hills that stay the same on every run.
float ridge(Vec2 q, float base, float amplitude, float seed)
{
    // The weights 0.55, 0.3 and 0.15 add up to 1, so the crest keeps within one amplitude of the
    // base: with 0.64 and 0.05 it lies between 0.59 and 0.69.
    const float h = base - amplitude * (0.55f * std::sin(q.x * 3.1f + seed) + 0.3f * std::sin(q.x * 7.3f + seed * 2.0f) +
                                        0.15f * std::sin(q.x * 17.0f + seed * 3.0f));
    // The vertical gap is larger than the true distance wherever the crest slopes, so it is scaled
    // down.
    return (h - q.y) * 0.8f;
}

// Fills the whole picture, so it wipes out whatever was painted before and must be a scene's first
// call.
void paintLand(PixelPainter& p, const Sky& sky, float seed)
{
    const Vec2 e = p.extent();
    p.fill([](Vec2) { return -1.0f; }, vertical(sky.top, sky.horizon, 0.0f, kHorizon));
    // The bounds start at 0.54, above the highest possible crest at 0.59. Where the hills dip
    // below the horizon, the ground painted next covers them.
    p.fill([=](Vec2 q) { return ridge(q, kHorizon - 0.02f, 0.05f, seed); }, sky.hills,
           Rect{0.0f, kHorizon - 0.12f, e.x, 1.0f - kHorizon + 0.12f});
    p.fill([](Vec2 q) { return kHorizon - q.y; }, vertical(sky.groundFar, sky.groundNear, kHorizon, 1.0f),
           Rect{0.0f, kHorizon, e.x, 1.0f - kHorizon});
}

// Called after paintLand, so the glow also tints the hills and the ground: in mission 1 it reaches
// down to 0.5 + 0.175 = 0.675. Mission 5 uses it with a near-white colour for the light in its
// night sky.
void paintSun(PixelPainter& p, Vec2 at, float radius, Color colour)
{
    // The glow fades evenly from 0.3 at the centre to nothing at 2.5 radii; at the rim of the disc
    // it is still 0.3 * (1 - 0.4) = 0.18.
    p.fill([=](Vec2 q) { return circle(q, at, radius * 2.5f); },
           [=](Vec2 q) { return Color{colour.r, colour.g, colour.b, 0.3f * eng::clamp01(1.0f - glm::length(q - at) / (radius * 2.5f))}; },
           around(at, radius * 2.5f, radius * 2.5f));
    p.fill([=](Vec2 q) { return circle(q, at, radius); }, colour, around(at, radius, radius));
}

// Every measure is a share of the height, so a tree keeps its proportions at any size.
void paintTree(PixelPainter& p, float x, float ground, float height, Color colour)
{
    const float w = height * 0.32f;
    p.fill(
        [=](Vec2 q) {
            const float crown = polygon(q, {{x, ground - height}, {x + w, ground - height * 0.22f}, {x - w, ground - height * 0.22f}});
            // The trunk runs from just below the ground line to 0.23 of the height, slightly past
            // the crown's lower edge at 0.22, so no gap opens between them.
            return unite(crown, box(q, {x, ground - height * 0.11f}, {height * 0.035f, height * 0.12f}));
        },
        colour, around({x, ground - height * 0.5f}, w + 0.01f, height * 0.5f + 0.01f));
}

// A row of buildings along the horizon, with a few lit windows.
void paintSkyline(PixelPainter& p, Color colour, Color light, float seed)
{
    const Vec2 e = p.extent();
    const int blocks = 11;
    for (int i = 0; i < blocks; ++i) {
        // The blocks share out the picture's width. Each is drawn 0.92 of its share wide, which
        // leaves a thin strip of sky between neighbours.
        const float w = e.x / static_cast<float>(blocks);
        const float cx = (static_cast<float>(i) + 0.5f) * w;
        // The sine is brought into 0 to 1 first, so heights stay between 0.12 and 0.22. The seed
        // varies the outline from scene to scene.
        const float h = 0.12f + 0.1f * (0.5f + 0.5f * std::sin(static_cast<float>(i) * 2.3f + seed));
        const Vec2 c{cx, kHorizon - h * 0.5f};
        p.fill([=](Vec2 q) { return box(q, c, {w * 0.46f, h * 0.5f}); }, colour, around(c, w * 0.5f, h * 0.5f + 0.01f));
        for (int k = 0; k < 3; ++k) {
            // A fixed pattern instead of chance, so the picture never changes. The test holds when
            // i + k is a multiple of 4, which lights one window per block, except in blocks 1, 5
            // and 9, where no k from 0 to 2 fits.
            if ((i * 7 + k * 3) % 4 != 0) {
                continue;
            }
            // k picks the left, middle or right column, and the middle window sits 0.04 lower. The
            // lowest one ends 0.09 under the roof, which still fits the smallest block of 0.12.
            const Vec2 win{cx + (static_cast<float>(k) - 1.0f) * w * 0.25f, kHorizon - h + 0.04f + 0.04f * static_cast<float>(k % 2)};
            p.fill([=](Vec2 q) { return box(q, win, {0.008f, 0.01f}); }, light, around(win, 0.012f, 0.014f));
        }
    }
}

// --- people -------------------------------------------------------------

struct Person {
    float x;       // between the feet
    float ground;  // the feet's line
    float height;
    Color colour;
    // The scenes set the last three members by position, so keep the order armed, helmet, facing.
    bool armed = true;
    bool helmet = false;
    float facing = 1.0f; // +1 right, -1 left
};

// The head's centre is at 0.9 of the height, shifted slightly the way the person faces.
// personShape draws the head here and the scenes aim here, so the two cannot drift apart.
Vec2 headOf(const Person& f) { return {f.x + f.facing * f.height * 0.02f, f.ground - f.height * 0.9f}; }

// Joins all the parts into one distance, so the figure is filled once as a single flat silhouette
// with no seams where limbs overlap. All measures are shares of the height, and facing mirrors the
// head and the arms but not the legs.
float personShape(Vec2 q, const Person& f)
{
    const float h = f.height;
    const Vec2 head = headOf(f);
    float d = circle(q, head, h * 0.085f);
    // The disc is 0.02 of the height wider than the head, so the cut edge stands out on both sides
    // as a brim.
    if (f.helmet) {
        // The upper half of a wider disc.
        d = unite(d, eng::sdf::intersect(circle(q, head, h * 0.105f), q.y - head.y + h * 0.01f));
    }
    d = unite(d, box(q, {f.x, f.ground - h * 0.6f}, {h * 0.11f, h * 0.18f}, h * 0.05f));
    // The hips at 0.44 lie just inside the torso, whose lower edge is at 0.42, so the legs join it
    // without a gap.
    const float hipY = f.ground - h * 0.44f;
    d = unite(d, segment(q, {f.x - h * 0.05f, hipY}, {f.x - h * 0.08f, f.ground - h * 0.02f}, h * 0.045f));
    d = unite(d, segment(q, {f.x + h * 0.05f, hipY}, {f.x + h * 0.08f, f.ground - h * 0.02f}, h * 0.045f));
    const Vec2 shoulder{f.x + f.facing * h * 0.07f, f.ground - h * 0.74f};
    if (f.armed) {
        // The forward arm is held out almost level, and the gun passes through the hand, its
        // muzzle end a little higher than its rear end.
        const Vec2 hand = shoulder + Vec2(f.facing * h * 0.2f, h * 0.06f);
        d = unite(d, segment(q, shoulder, hand, h * 0.035f));
        d = unite(d, segment(q, hand - Vec2(f.facing * h * 0.12f, -h * 0.02f), hand + Vec2(f.facing * h * 0.22f, -h * 0.02f), h * 0.018f));
    } else {
        // Without a gun the forward arm hangs down, like the back arm, which is drawn the same way
        // in both cases.
        d = unite(d, segment(q, shoulder, shoulder + Vec2(f.facing * h * 0.04f, h * 0.28f), h * 0.035f));
    }
    const Vec2 back{f.x - f.facing * h * 0.07f, f.ground - h * 0.74f};
    return unite(d, segment(q, back, back + Vec2(-f.facing * h * 0.03f, h * 0.28f), h * 0.035f));
}

void paintPerson(PixelPainter& p, const Person& f)
{
    // The bounds grow with the height and leave 0.05 of it free above and below. A part that
    // reaches further sideways than half the height needs wider bounds here.
    p.fill([f](Vec2 q) { return personShape(q, f); }, f.colour,
           around({f.x, f.ground - f.height * 0.5f}, f.height * 0.5f, f.height * 0.55f));
}

// --- animals ------------------------------------------------------------

enum class Feature { None, Antlers, Mane, PointedEars, RoundEars, Tusks };

// All proportions are shares of size, so one number scales the whole animal. The scenes fill the
// members by position, which makes their order matter.
struct Animal {
    float x, ground;
    float size;       // body length
    float bodyHeight; // as a share of the length
    float legs;       // as a share of the length
    // The head's radius as a share of the length. It also sets the size of the snout, ears,
    // antlers and mane.
    float headSize;
    float neckRise;   // how far the head sits above the back
    // With 0 no tail is drawn, as for the bear of mission 9.
    float tail;       // tail length as a share of the length
    Feature feature;
    Color colour;
    float facing = 1.0f;
};

Vec2 animalHead(const Animal& a)
{
    // The line of the back: the legs and the body stacked on the ground. For the deer of mission 7
    // it is 0.92 - 0.3 * 0.85 = 0.665, which puts its head at 0.665 - 0.09 = 0.575, and at x = 0.5
    // + 0.165 = 0.665.
    const float top = a.ground - a.size * (a.legs + a.bodyHeight);
    return {a.x + a.facing * a.size * 0.55f, top - a.size * a.neckRise};
}

// One joined silhouette, like personShape. Facing swaps the ends that carry the head and the tail,
// while the legs, and the ears where there are any, keep their places.
float animalShape(Vec2 q, const Animal& a)
{
    const float s = a.size;
    const float belly = a.ground - s * a.legs;
    const Vec2 body{a.x, belly - s * a.bodyHeight * 0.5f};
    // The corner radius is nearly half the body's height, which makes the ends almost fully round.
    float d = box(q, body, {s * 0.5f, s * a.bodyHeight * 0.5f}, s * a.bodyHeight * 0.45f);
    for (const float at : {-0.36f, -0.22f, 0.26f, 0.38f}) {
        const float lx = a.x + at * s;
        // Each leg starts a little above the belly line, inside the body, so the rounded belly
        // leaves no gap.
        d = unite(d, segment(q, {lx, belly - s * 0.05f}, {lx, a.ground - s * 0.02f}, s * 0.045f));
    }
    const Vec2 head = animalHead(a);
    const Vec2 shoulder{a.x + a.facing * s * 0.38f, body.y - s * a.bodyHeight * 0.2f};
    // The neck is a thick line from the shoulder to the head, so it stretches and tilts by itself
    // when neckRise changes.
    d = unite(d, segment(q, shoulder, head, s * 0.08f));
    d = unite(d, circle(q, head, s * a.headSize));
    // The snout points forward and slightly down, ending 1.4 + 0.55 = 1.95 head radii in front of
    // the head's centre. paintAnimal's reach allows for 2.
    d = unite(d, segment(q, head, head + Vec2(a.facing * s * a.headSize * 1.4f, s * a.headSize * 0.4f), s * a.headSize * 0.55f));
    if (a.tail > 0.0f) {
        const Vec2 root{a.x - a.facing * s * 0.48f, body.y - s * a.bodyHeight * 0.2f};
        d = unite(d, segment(q, root, root + Vec2(-a.facing * s * a.tail, s * a.tail * 0.6f), s * 0.03f));
    }
    const float hr = s * a.headSize;
    // There is no default label, so a compiler with that warning switched on can point out a new
    // Feature without a case.
    switch (a.feature) {
    case Feature::Antlers:
        for (const float side : {-0.4f, 0.5f}) {
            const Vec2 base = head + Vec2(side * hr, -hr * 0.8f);
            // The beams rise 2.4 head radii and lean back, away from the facing side. Each gets
            // one tine that branches forward from its middle.
            const Vec2 tip = base + Vec2(-a.facing * hr * 0.8f, -hr * 2.4f);
            d = unite(d, segment(q, base, tip, hr * 0.12f));
            d = unite(d, segment(q, (base + tip) * 0.5f, (base + tip) * 0.5f + Vec2(a.facing * hr * 0.9f, -hr * 0.6f), hr * 0.1f));
        }
        break;
    case Feature::Mane:
        // The disc is set back by 0.4 radii and so reaches 1.3 in front, enough to swallow the
        // head but not the snout, which ends at 1.95.
        d = unite(d, circle(q, head - Vec2(a.facing * hr * 0.4f, 0.0f), hr * 1.7f));
        break;
    case Feature::PointedEars:
        // The ears are placed by plain left and right offsets, not mirrored by facing.
        d = unite(d, polygon(q, {head + Vec2(-hr * 0.7f, -hr * 0.5f), head + Vec2(-hr * 0.2f, -hr * 0.6f), head + Vec2(-hr * 0.5f, -hr * 1.8f)}));
        d = unite(d, polygon(q, {head + Vec2(hr * 0.1f, -hr * 0.6f), head + Vec2(hr * 0.6f, -hr * 0.5f), head + Vec2(hr * 0.3f, -hr * 1.8f)}));
        break;
    case Feature::RoundEars:
        d = unite(d, circle(q, head + Vec2(-hr * 0.6f, -hr * 0.8f), hr * 0.38f));
        d = unite(d, circle(q, head + Vec2(hr * 0.4f, -hr * 0.85f), hr * 0.38f));
        break;
    case Feature::Tusks:
        d = unite(d, circle(q, head + Vec2(-hr * 0.5f, -hr * 0.9f), hr * 0.25f));
        break;
    case Feature::None:
        break;
    }
    return d;
}

void paintAnimal(PixelPainter& p, const Animal& a)
{
    // Measured to both sides alike, so it holds whichever way the animal faces: the front needs
    // the snout, the rear the tail.
    const float reach = a.size * (0.6f + a.tail + a.headSize * 2.0f);
    // Four head radii above the head's line leave room for the antlers, whose tips end about 3.3
    // radii above its centre.
    const float tall = a.size * (a.legs + a.bodyHeight + a.neckRise + a.headSize * 4.0f);
    p.fill([a](Vec2 q) { return animalShape(q, a); }, a.colour,
           Rect{a.x - reach, a.ground - tall, 2.0f * reach, tall + 0.02f});
}

// An ape sitting up: a heavy back, long arms to the ground, a small head.
void paintGorilla(PixelPainter& p, float x, float ground, float size, Color colour)
{
    // All parts scale with size, and the head and the longer arm are always on the right, as there
    // is no facing here. The low box along the ground closes the gap between the back and the
    // arms.
    p.fill(
        [=](Vec2 q) {
            float d = box(q, {x, ground - size * 0.45f}, {size * 0.3f, size * 0.32f}, size * 0.25f);
            d = unite(d, circle(q, {x + size * 0.12f, ground - size * 0.86f}, size * 0.15f));
            d = unite(d, segment(q, {x + size * 0.22f, ground - size * 0.62f}, {x + size * 0.42f, ground - size * 0.04f}, size * 0.08f));
            d = unite(d, segment(q, {x - size * 0.2f, ground - size * 0.62f}, {x - size * 0.3f, ground - size * 0.04f}, size * 0.08f));
            return unite(d, box(q, {x, ground - size * 0.08f}, {size * 0.32f, size * 0.08f}, size * 0.06f));
        },
        colour, around({x, ground - size * 0.5f}, size * 0.6f, size * 0.55f));
}

// --- machines -----------------------------------------------------------

void paintCar(PixelPainter& p, float x, float ground, float length, Color colour, Color glass)
{
    // The unit for all heights of the car, so length alone scales it: a length of 0.5 gives 0.11.
    const float h = length * 0.22f;
    p.fill(
        [=](Vec2 q) {
            const float body = box(q, {x, ground - h * 0.9f}, {length * 0.5f, h * 0.45f}, h * 0.2f);
            // The cabin starts at 1.3 h while the body ends at 1.35 h, and this overlap joins
            // them.
            const float cabin = polygon(q, {{x - length * 0.3f, ground - h * 1.3f}, {x - length * 0.18f, ground - h * 2.0f},
                                            {x + length * 0.16f, ground - h * 2.0f}, {x + length * 0.3f, ground - h * 1.3f}});
            return unite(body, cabin);
        },
        colour, around({x, ground - h}, length * 0.55f, h * 1.1f));
    // A separate fill because the colour differs. The glass stays inside the cabin's outline,
    // leaving a frame around it.
    p.fill([=](Vec2 q) {
        return polygon(q, {{x - length * 0.24f, ground - h * 1.35f}, {x - length * 0.15f, ground - h * 1.85f},
                           {x + length * 0.13f, ground - h * 1.85f}, {x + length * 0.24f, ground - h * 1.35f}});
    }, glass, around({x, ground - h * 1.6f}, length * 0.3f, h * 0.4f));
    for (const float w : {-0.3f, 0.3f}) {
        // The centre is one radius above the ground, so the wheels just touch it. They are painted
        // after the body to show in front of its lower edge.
        const Vec2 c{x + w * length, ground - h * 0.32f};
        p.fill([=](Vec2 q) { return circle(q, c, h * 0.32f); }, Color{0.05f, 0.05f, 0.06f}, around(c, h * 0.35f, h * 0.35f));
    }
}

void paintPlane(PixelPainter& p, float x, float ground, float length, Color colour)
{
    // The unit for heights and thicknesses. The nose always points right, and mirroring the plane
    // would mean turning every x offset round.
    const float h = length * 0.14f;
    p.fill(
        [=](Vec2 q) {
            const Vec2 nose{x + length * 0.45f, ground - h * 1.6f};
            const Vec2 tailEnd{x - length * 0.45f, ground - h * 2.0f};
            // The body is one thick line that slopes down from 2.0 h at the tail to 1.6 h at the
            // nose.
            float d = segment(q, tailEnd, nose, h * 0.45f);
            d = unite(d, polygon(q, {{x - length * 0.05f, ground - h * 1.9f}, {x + length * 0.12f, ground - h * 1.9f},
                                     {x - length * 0.02f, ground - h * 3.4f}, {x - length * 0.16f, ground - h * 3.4f}}));
            d = unite(d, polygon(q, {{x - length * 0.42f, ground - h * 2.2f}, {x - length * 0.3f, ground - h * 2.2f},
                                     {x - length * 0.44f, ground - h * 3.4f}, {x - length * 0.5f, ground - h * 3.4f}}));
            d = unite(d, segment(q, {x + length * 0.08f, ground - h * 1.3f}, {x + length * 0.1f, ground - h * 0.3f}, h * 0.08f));
            // The main wheel's radius equals its height above the ground, so it rests exactly on
            // the line the caller gives.
            d = unite(d, circle(q, {x + length * 0.1f, ground - h * 0.25f}, h * 0.25f));
            return unite(d, circle(q, {x - length * 0.38f, ground - h * 1.6f}, h * 0.15f));
        },
        colour, around({x, ground - h * 1.8f}, length * 0.55f, h * 1.9f));
}

void paintBuilding(PixelPainter& p, float x, float ground, Vec2 size, Color colour, Color window)
{
    // The caller gives the ground line and the full size, so the roof is at ground - size.y.
    // Mission 6 relies on this to stand a person on it.
    const Vec2 c{x, ground - size.y * 0.5f};
    p.fill([=](Vec2 q) { return box(q, c, size * 0.5f); }, colour, around(c, size.x * 0.5f + 0.01f, size.y * 0.5f + 0.01f));
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Rows count from the bottom, at 0.2, 0.47 and 0.74 of the height.
            const Vec2 w{x + (static_cast<float>(col) - 1.0f) * size.x * 0.28f, ground - size.y * (0.2f + 0.27f * static_cast<float>(row))};
            // Lights one window in each row and each column; the others are the wall's colour
            // moved a quarter of the way to the light.
            const Color lit = (row + col) % 3 == 0 ? window : mix(colour, window, 0.25f);
            p.fill([=](Vec2 q) { return box(q, w, {size.x * 0.07f, size.y * 0.07f}); }, lit, around(w, size.x * 0.09f, size.y * 0.09f));
        }
    }
}

// --- the reticle ---------------------------------------------------------

void paintReticle(PixelPainter& p, Vec2 at, float radius, Color ink = Color{0.05f, 0.05f, 0.07f, 0.92f})
{
    // All strokes scale with the radius. The hairs run past the ring to 1.08 radii, so the bounds
    // must be wider than that.
    const Rect bounds = around(at, radius * 1.15f, radius * 1.15f);
    p.fill([=](Vec2 q) { return outline(circle(q, at, radius), radius * 0.04f); }, ink, bounds);
    p.fill(
        [=](Vec2 q) {
            // The gap keeps the hairs off the aim point, so the target and the dot stay visible.
            const float gap = radius * 0.18f, w = radius * 0.015f, r = radius * 1.08f;
            float d = segment(q, {at.x - r, at.y}, {at.x - gap, at.y}, w);
            d = unite(d, segment(q, {at.x + gap, at.y}, {at.x + r, at.y}, w));
            d = unite(d, segment(q, {at.x, at.y - r}, {at.x, at.y - gap}, w));
            return unite(d, segment(q, {at.x, at.y + gap}, {at.x, at.y + r}, w));
        },
        ink, bounds);
    // The dot stays red whatever ink the caller chooses.
    p.fill([=](Vec2 q) { return circle(q, at, radius * 0.035f); }, Color{0.95f, 0.12f, 0.1f}, around(at, radius * 0.05f, radius * 0.05f));
}

// --- the missions ---------------------------------------------------------

const Color kShadow{0.07f, 0.06f, 0.08f};
// Much lighter than kShadow, so the hostage stands out from the dark kidnapper behind.
const Color kHostageCloth{0.85f, 0.78f, 0.62f};

void paintMission1(PixelPainter& p)
{
    paintLand(p, kDusk, 1.0f);
    paintSun(p, {0.3f, 0.5f}, 0.07f, Color{1.0f, 0.85f, 0.55f});
    paintCar(p, 1.05f, 0.9f, 0.5f, Color{0.1f, 0.09f, 0.1f}, Color{0.55f, 0.4f, 0.35f});
    const Person soldier{0.62f, 0.92f, 0.5f, kShadow, true, true, 1.0f};
    paintPerson(p, soldier);
    // Lowers the aim from the head at y = 0.47 to 0.55, the top of the chest. The reticle is
    // painted last so that nothing covers it.
    paintReticle(p, headOf(soldier) + Vec2(0.0f, 0.08f), 0.2f);
}

void paintMission2(PixelPainter& p)
{
    paintLand(p, kDusk, 2.0f);
    paintSkyline(p, Color{0.2f, 0.14f, 0.2f}, Color{1.0f, 0.8f, 0.4f}, 1.0f);
    const Person left{0.5f, 0.93f, 0.46f, kShadow, true, true, 1.0f};
    // A smaller height together with a higher ground line makes this person look further away than
    // the left one.
    const Person right{0.98f, 0.9f, 0.42f, kShadow, true, true, -1.0f};
    paintPerson(p, left);
    paintPerson(p, right);
    paintReticle(p, headOf(right), 0.13f);
}

void paintMission3(PixelPainter& p)
{
    paintLand(p, kDay, 3.0f);
    // The plane goes before the pilot, who stands nearer and must cover it where they meet.
    paintPlane(p, 0.95f, 0.86f, 0.78f, Color{0.2f, 0.22f, 0.26f});
    const Person pilot{0.38f, 0.93f, 0.44f, kShadow, false, false, 1.0f};
    paintPerson(p, pilot);
    paintReticle(p, headOf(pilot) + Vec2(0.0f, 0.08f), 0.18f);
}

void paintMission4(PixelPainter& p)
{
    paintLand(p, kDusk, 4.0f);
    paintSkyline(p, Color{0.22f, 0.15f, 0.22f}, Color{1.0f, 0.78f, 0.4f}, 3.0f);
    const std::array<Person, 4> gang{{{0.3f, 0.9f, 0.36f, kShadow, true, false, 1.0f},
                                      {0.58f, 0.94f, 0.42f, kShadow, false, false, 1.0f},
                                      {0.86f, 0.92f, 0.4f, kShadow, true, false, -1.0f},
                                      {1.15f, 0.89f, 0.35f, kShadow, false, false, -1.0f}}};
    for (const Person& f : gang) {
        paintPerson(p, f);
    }
    // gang[1] is the target, the tallest of the four. Reordering the array would move the reticle
    // to someone else.
    paintReticle(p, headOf(gang[1]) + Vec2(0.0f, 0.06f), 0.15f);
}

// The kidnapper behind his hostage, pointing a gun past her.
void paintHostageTaking(PixelPainter& p, float x, float ground, float height)
{
    // The kidnapper is painted first, so the hostage covers part of him. At 0.82 of his height her
    // head tops out at about 0.81 of it, just under his chin at 0.815, which leaves his whole head
    // free for the reticle. A taller hostage would hide it.
    const Person criminal{x + height * 0.1f, ground, height, kShadow, true, false, -1.0f};
    const Person hostage{x - height * 0.08f, ground, height * 0.82f, kHostageCloth, false, false, -1.0f};
    paintPerson(p, criminal);
    paintPerson(p, hostage);
    paintReticle(p, headOf(criminal), height * 0.28f);
}

void paintMission5(PixelPainter& p)
{
    paintLand(p, kNight, 5.0f);
    paintSun(p, {1.2f, 0.18f}, 0.05f, Color{0.92f, 0.94f, 1.0f});
    // The base sits 0.02 below the horizon, so the building stands in the ground and not on its
    // edge.
    paintBuilding(p, 0.35f, kHorizon + 0.02f, {0.36f, 0.42f}, Color{0.12f, 0.13f, 0.18f}, Color{1.0f, 0.85f, 0.45f});
    paintHostageTaking(p, 0.95f, 0.94f, 0.5f);
}

void paintMission6(PixelPainter& p)
{
    paintLand(p, kDusk, 6.0f);
    paintSkyline(p, Color{0.2f, 0.14f, 0.2f}, Color{1.0f, 0.8f, 0.4f}, 6.0f);
    const float roof = 0.6f;
    // Ground 1.0 minus the height 1.0 - roof puts the top exactly at roof, which is also the
    // leader's ground line. Change both through this one constant.
    paintBuilding(p, 0.78f, 1.0f, {0.5f, 1.0f - roof}, Color{0.14f, 0.12f, 0.15f}, Color{1.0f, 0.78f, 0.4f});
    const Person leader{0.8f, roof, 0.3f, kShadow, true, false, -1.0f};
    paintPerson(p, leader);
    paintReticle(p, headOf(leader), 0.1f);
}

void paintMission7(PixelPainter& p)
{
    paintLand(p, kDay, 7.0f);
    paintSun(p, {1.25f, 0.16f}, 0.06f, Color{1.0f, 0.97f, 0.8f});
    // The trees stand only near the two sides and are painted before the animals, which keeps the
    // middle open.
    for (const float x : {0.08f, 0.18f, 1.38f, 1.46f}) {
        paintTree(p, x, 0.8f, 0.46f, Color{0.16f, 0.3f, 0.16f});
    }
    const Color brown{0.36f, 0.22f, 0.12f};
    // Kept in a variable because the reticle needs its head again; animals that are not aimed at
    // are passed directly.
    const Animal deer{0.5f, 0.92f, 0.3f, 0.3f, 0.55f, 0.07f, 0.3f, 0.08f, Feature::Antlers, brown, 1.0f};
    paintAnimal(p, deer);
    paintAnimal(p, Animal{0.95f, 0.86f, 0.26f, 0.3f, 0.55f, 0.07f, 0.3f, 0.08f, Feature::PointedEars, brown, -1.0f});
    paintAnimal(p, Animal{1.2f, 0.95f, 0.2f, 0.3f, 0.32f, 0.07f, 0.08f, 0.45f, Feature::PointedEars, Color{0.7f, 0.32f, 0.1f}, -1.0f});
    // The offset leads back from the head towards the shoulder. Its x sign must be opposite to
    // facing: the deer looks right, so x is negative.
    paintReticle(p, animalHead(deer) + Vec2(-0.06f, 0.08f), 0.14f);
}

void paintMission8(PixelPainter& p)
{
    // A sky used by this scene alone, in the member order of Sky.
    const Sky savanna{{0.45f, 0.62f, 0.88f}, {0.96f, 0.84f, 0.6f}, {0.5f, 0.4f, 0.2f}, {0.72f, 0.6f, 0.34f}, {0.58f, 0.5f, 0.4f}};
    paintLand(p, savanna, 8.0f);
    paintSun(p, {0.25f, 0.2f}, 0.06f, Color{1.0f, 0.95f, 0.75f});
    const Color dark{0.22f, 0.16f, 0.1f};
    paintAnimal(p, Animal{0.28f, 0.84f, 0.28f, 0.3f, 0.3f, 0.08f, 0.0f, 0.04f, Feature::Tusks, Color{0.3f, 0.28f, 0.32f}, 1.0f});
    const Animal lion{0.72f, 0.94f, 0.32f, 0.3f, 0.38f, 0.08f, 0.1f, 0.35f, Feature::Mane, Color{0.55f, 0.36f, 0.15f}, 1.0f};
    paintAnimal(p, lion);
    paintAnimal(p, Animal{1.08f, 0.88f, 0.28f, 0.22f, 0.5f, 0.055f, 0.12f, 0.4f, Feature::RoundEars, Color{0.68f, 0.5f, 0.22f}, -1.0f});
    paintGorilla(p, 1.34f, 0.86f, 0.22f, dark);
    paintReticle(p, animalHead(lion) + Vec2(-0.02f, 0.06f), 0.13f);
}

void paintMission9(PixelPainter& p)
{
    const Sky forest{{0.2f, 0.3f, 0.42f}, {0.72f, 0.78f, 0.8f}, {0.18f, 0.2f, 0.16f}, {0.34f, 0.38f, 0.3f}, {0.26f, 0.32f, 0.3f}};
    paintLand(p, forest, 9.0f);
    for (const float x : {0.06f, 0.2f, 0.36f, 1.12f, 1.3f, 1.44f}) {
        paintTree(p, x, 0.76f, 0.52f, Color{0.1f, 0.18f, 0.14f});
    }
    const Color grey{0.36f, 0.36f, 0.38f};
    paintAnimal(p, Animal{0.42f, 0.93f, 0.26f, 0.3f, 0.36f, 0.07f, 0.12f, 0.3f, Feature::PointedEars, grey, 1.0f});
    paintAnimal(p, Animal{0.72f, 0.88f, 0.24f, 0.3f, 0.36f, 0.07f, 0.12f, 0.3f, Feature::PointedEars, grey, 1.0f});
    // It faces left, so the reticle's x offset below is positive, again towards the body.
    const Animal bear{1.1f, 0.95f, 0.36f, 0.45f, 0.26f, 0.11f, 0.02f, 0.0f, Feature::RoundEars, Color{0.22f, 0.14f, 0.08f}, -1.0f};
    paintAnimal(p, bear);
    paintReticle(p, animalHead(bear) + Vec2(0.04f, 0.06f), 0.14f);
}

void paintMission10(PixelPainter& p)
{
    paintLand(p, kNight, 10.0f);
    paintSkyline(p, Color{0.08f, 0.1f, 0.16f}, Color{0.95f, 0.85f, 0.5f}, 10.0f);
    paintCar(p, 0.4f, 0.88f, 0.56f, Color{0.12f, 0.13f, 0.16f}, Color{0.3f, 0.36f, 0.45f});
    // The same group as in mission 5, placed right of the car, which ends at 0.4 + 0.28 = 0.68.
    paintHostageTaking(p, 1.0f, 0.94f, 0.5f);
}

// --- kinds and messages --------------------------------------------------

void paintCriminal(PixelPainter& p)
{
    paintPerson(p, Person{0.5f, 0.96f, 0.86f, Color{0.92f, 0.93f, 0.95f}, true, false, 1.0f});
    // A fixed point close to the head at (0.517, 0.186). It does not follow the person, so moving
    // or resizing the figure means changing it too.
    paintReticle(p, {0.52f, 0.2f}, 0.17f, Color{1.0f, 0.42f, 0.34f});
}

void paintHostage(PixelPainter& p)
{
    // Gunman first, hostage second, so the smaller figure in the other colour stands in front.
    paintPerson(p, Person{0.56f, 0.96f, 0.86f, Color{0.92f, 0.93f, 0.95f}, true, false, -1.0f});
    paintPerson(p, Person{0.4f, 0.96f, 0.7f, Color{1.0f, 0.8f, 0.35f}, false, false, -1.0f});
}

void paintHunting(PixelPainter& p)
{
    const Color white{0.95f, 0.95f, 0.96f};
    // The corner radius of 0.14 is almost the half height of 0.15, which turns the box into a
    // rounded pad. The toes are mirrored about x = 0.5.
    p.fill([](Vec2 q) { return box(q, {0.5f, 0.66f}, {0.2f, 0.15f}, 0.14f); }, white);
    const std::array<Vec2, 4> toes{{{0.24f, 0.42f}, {0.4f, 0.27f}, {0.6f, 0.27f}, {0.76f, 0.42f}}};
    for (const Vec2 t : toes) {
        p.fill([=](Vec2 q) { return circle(q, t, 0.095f); }, white);
    }
}

void paintPause(PixelPainter& p)
{
    p.fill([](Vec2 q) { return unite(box(q, {0.36f, 0.5f}, {0.08f, 0.3f}, 0.03f), box(q, {0.64f, 0.5f}, {0.08f, 0.3f}, 0.03f)); },
           Color::white());
}

void paintHeadShot(PixelPainter& p)
{
    const Color bone{0.95f, 0.93f, 0.88f};
    // The skull is a disc and a jaw box in one colour that overlap between 0.6 and 0.71, so they
    // read as one shape.
    p.fill([](Vec2 q) { return circle(q, {0.5f, 0.45f}, 0.26f); }, bone);
    p.fill([](Vec2 q) { return box(q, {0.5f, 0.7f}, {0.14f, 0.1f}, 0.05f); }, bone);
    const Color hole{0.1f, 0.08f, 0.1f};
    p.fill([](Vec2 q) { return unite(circle(q, {0.41f, 0.47f}, 0.065f), circle(q, {0.59f, 0.47f}, 0.065f)); }, hole);
    p.fill([](Vec2 q) { return circle(q, {0.56f, 0.3f}, 0.04f); }, Color{0.85f, 0.08f, 0.08f});
    // Uses the same centre as the red wound, and the two positions have to change together.
    paintReticle(p, {0.56f, 0.3f}, 0.34f);
}

void paintAlert(PixelPainter& p)
{
    // Growing the triangle by 0.03 rounds its corners and still keeps it inside the picture, from
    // 0.02 to 0.98 across.
    p.fill([](Vec2 q) { return polygon(q, {{0.5f, 0.08f}, {0.95f, 0.88f}, {0.05f, 0.88f}}) - 0.03f; }, Color{1.0f, 0.78f, 0.15f});
    p.fill([](Vec2 q) { return unite(segment(q, {0.5f, 0.36f}, {0.5f, 0.6f}, 0.05f), circle(q, {0.5f, 0.74f}, 0.055f)); },
           Color{0.12f, 0.08f, 0.05f});
}

// The mission scenes need the wide size because their layout reaches x = 1.5, while the icons are
// laid out from 0 to 1. A new picture takes a painter and a row here, and names() picks it up from
// the table.
const eng::PictureRegistration registrations[] = {
    {{"mission1", kWide, kHigh}, paintMission1},   {{"mission2", kWide, kHigh}, paintMission2},
    {{"mission3", kWide, kHigh}, paintMission3},   {{"mission4", kWide, kHigh}, paintMission4},
    {{"mission5", kWide, kHigh}, paintMission5},   {{"mission6", kWide, kHigh}, paintMission6},
    {{"mission7", kWide, kHigh}, paintMission7},   {{"mission8", kWide, kHigh}, paintMission8},
    {{"mission9", kWide, kHigh}, paintMission9},   {{"mission10", kWide, kHigh}, paintMission10},
    {{"criminal", 128, 128}, paintCriminal},       {{"hostage", 128, 128}, paintHostage},
    {{"hunting", 128, 128}, paintHunting},         {{"pause", 128, 128}, paintPause},
    {{"headshot"}, paintHeadShot},                 {{"alert"}, paintAlert},
};

} // namespace

std::vector<std::string> MissionPictures::names() { return eng::registeredNames(registrations); }

} // namespace sniper
