#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/ui/Gui.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/ui/UiDrawList.h"

namespace eng {

class Canvas;

// Where a widget sits: `anchor` picks a point of the parent's rect (0..1, y
// down from the top), `position` moves from there in reference pixels (y
// down), and `pivot` is the point of this rect placed there. With `stretch`
// the rect fills its parent's instead of taking `size` (backdrops, overlays);
// with `stretchWidth` it fills only its width and keeps its own height (a bar
// along an edge that must reach the sides of a wide window).
// An object without a UiRect takes its parent's rect; a Canvas takes the
// window, or the part of it the screens use (see ScreenArea.h).
class UiRect : public Component {
public:
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0.0f, 0.0f};
    Vec2 size{100.0f, 100.0f};
    bool stretch = false;
    bool stretchWidth = false;

    // In window pixels, origin at the top left.
    Rect screenRect() const;

    struct Frame {
        Rect rect;
        float scale = 1.0f; // window pixels per reference pixel
        const Canvas* canvas = nullptr;
    };
    // The laid-out rect of any object, widget or not.
    static Frame frameOf(const GameObject& object);
    // How an object is turned on screen: each object from it up to its canvas
    // that is rotated about the screen axis (its local rotation about Z,
    // counter-clockwise seen from the front) turns it about that object's
    // pivot. Layout and pointers go by the unturned rects.
    static UiAffine turnOf(const GameObject& object);
};

bool contains(const Rect& r, const Vec2& p);

} // namespace eng
