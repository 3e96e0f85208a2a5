/*
 * Works out where an object lies in the window and how it is turned. frameOf() climbs to the
 * nearest canvas, or to the root, and then applies place() on the way back down, so each rect is
 * built from its parent's finished one. turnOf() climbs the same chain separately and takes its
 * pivots from those unturned rects. Nothing is cached: each call walks the parents again.
 */
#include "platform/engine/ui/UiRect.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/ui/ScreenArea.h"
#include "platform/engine/ui/Canvas.h"

namespace eng {

namespace {

const Registration<UiRect> registration("UiRect", [](TypeBuilder<UiRect>& t) {
    t.field("anchor", &UiRect::anchor)
        .field("pivot", &UiRect::pivot)
        .field("position", &UiRect::position)
        .field("size", &UiRect::size, [](const Vec2& s) {
            if (s.x < 0.0f || s.y < 0.0f) {
                throw FieldError("a size cannot be negative");
            }
        });
    t.field("stretch", &UiRect::stretch);
    t.field("stretchWidth", &UiRect::stretchWidth);
});

// The parent is already in window pixels, so only position and size are scaled. At scale 2 in a
// 1280 by 720 parent at the origin, anchor and pivot (1, 0), position (-10, 10) and size (100, 50)
// give x = 1260 - 200 = 1060, y = 20.
Rect place(const UiRect& r, const Rect& parent, float scale)
{
    if (r.stretch) {
        return Rect{parent.x + r.position.x * scale, parent.y + r.position.y * scale, parent.width, parent.height};
    }
    const float h = r.size.y * scale;
    const float ay = parent.y + r.anchor.y * parent.height + r.position.y * scale;
    if (r.stretchWidth) {
        return Rect{parent.x + r.position.x * scale, ay - r.pivot.y * h, parent.width, h};
    }
    const float w = r.size.x * scale;
    const float ax = parent.x + r.anchor.x * parent.width + r.position.x * scale;
    return Rect{ax - r.pivot.x * w, ay - r.pivot.y * h, w, h};
}

} // namespace

Rect UiRect::screenRect() const { return frameOf(gameObject()).rect; }

UiRect::Frame UiRect::frameOf(const GameObject& object)
{
    // A canvas ends the climb, so a nested one starts from the screen area again, and a UiRect on
    // the same object is not applied.
    if (const Canvas* canvas = object.getComponent<Canvas>()) {
        const UiDrawList& window = object.scene().engine().uiDrawList();
        const Rect area =
            screenArea(static_cast<float>(window.windowWidth), static_cast<float>(window.windowHeight));
        return Frame{area, canvas->scaleFor(area.width, area.height), canvas};
    }
    Frame parent;
    if (object.parent()) {
        parent = frameOf(*object.parent());
    } else {
        const UiDrawList& window = object.scene().engine().uiDrawList();
        parent.rect = Rect{0, 0, static_cast<float>(window.windowWidth), static_cast<float>(window.windowHeight)};
    }
    if (const UiRect* own = object.getComponent<UiRect>()) {
        parent.rect = place(*own, parent.rect, parent.scale);
    }
    return parent;
}

namespace {

// Degrees about the screen axis; a widget turned out of the screen's plane
// keeps only its turn within it.
float screenTurn(const GameObject& object)
{
    const Vec3 right = object.transform().localRotation() * Vec3(1.0f, 0.0f, 0.0f);
    // Gives an exact 0 despite rounding noise, which turnOf() needs for its comparison with zero.
    if (std::abs(right.y) < 1e-6f) {
        return right.x < 0.0f ? 180.0f : 0.0f;
    }
    return glm::degrees(std::atan2(right.y, right.x));
}

Vec2 pivotPoint(const GameObject& object)
{
    const Rect r = UiRect::frameOf(object).rect;
    const UiRect* own = object.getComponent<UiRect>();
    const Vec2 pivot = own ? own->pivot : Vec2(0.5f, 0.5f);
    return {r.x + pivot.x * r.width, r.y + pivot.y * r.height};
}

} // namespace

UiAffine UiRect::turnOf(const GameObject& object)
{
    UiAffine turn;
    for (const GameObject* o = &object; o; o = o->parent()) {
        const float degrees = screenTurn(*o);
        if (degrees != 0.0f) {
            // Inner turns apply first; each outer one then carries the already turned result about
            // its own unturned pivot.
            turn = UiAffine::rotation(degrees, pivotPoint(*o)).after(turn);
        }
        if (o->getComponent<Canvas>()) {
            break;
        }
    }
    return turn;
}

// Right and bottom edges are outside, so a point on the border of two adjoining rects belongs to
// just one.
bool contains(const Rect& r, const Vec2& p)
{
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

} // namespace eng
