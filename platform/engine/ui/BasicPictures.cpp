#include "platform/engine/ui/BasicPictures.h"

#include "platform/engine/ui/PictureRegistry.h"
#include "platform/engine/ui/PixelPainter.h"

namespace eng {

namespace {

using sdf::box;
using sdf::circle;
using sdf::outline;

constexpr Vec2 kMid{0.5f, 0.5f};

void paintWhite(PixelPainter& p)
{
    // A constant negative distance puts every point inside the shape, so the whole picture is
    // filled.
    p.fill([](Vec2) { return -1.0f; }, Color::white());
}

// Radius 0.48 around 0.5 spans 0.02 to 0.98.
void paintCircle(PixelPainter& p) { p.fill([](Vec2 q) { return circle(q, kMid, 0.48f); }, Color::white()); }

void paintRing(PixelPainter& p)
{
    p.fill([](Vec2 q) { return outline(circle(q, kMid, 0.44f), 0.04f); }, Color::white());
}

void paintRounded(PixelPainter& p)
{
    p.fill([](Vec2 q) { return box(q, kMid, Vec2(0.49f), 0.22f); }, Color::white());
}

} // namespace

void BasicPictures::addTo(PictureRegistry& registry)
{
    registry.add({"white", 8, 8}, paintWhite);
    // Painted out to 0.48 and from 0.40 of the side, each with a pixel of
    // soft edge; the discs leave a margin for the texture's filtering.
    PictureInfo circle{"circle"};
    circle.disc = {0.49f, 0.0f};
    registry.add(circle, paintCircle);
    PictureInfo ring{"ring"};
    ring.disc = {0.49f, 0.39f};
    registry.add(ring, paintRing);
    registry.add({"rounded", 256, 256, 0.3f}, paintRounded);
}

} // namespace eng
