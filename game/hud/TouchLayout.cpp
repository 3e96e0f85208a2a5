/*
 * Works out each control's rectangle from three things: the placement read from the scene at
 * start, the player's offset and size, and the mirroring. place() computes from the scene's values
 * every time and not from the current rectangle, so repeated calls do not add up. Moves and
 * resizes go through tryOffset(), which places the control, pulls it inside and undoes the step if
 * it covers more of the others. They change memory only until save() is called, while mirror() and
 * reset() write to the settings themselves. controls, defaults_ and offsets_ share one index, so
 * controls must keep its length and order after onStarted().
 */
#include "game/hud/TouchLayout.h"

#include <algorithm>
#include <cmath>

#include "game/state/PlayerSettings.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScreenArea.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/touch_kit/TouchStick.h"

namespace sniper {

namespace {
// Offsets beyond the widest window's reference width are damaged values.
constexpr int kMaxOffset = 3000;
// Less than a pixel of the others is rounding, not a control on another.
constexpr float kOverlapSlack = 1.0f;
// Stored once per aspect class, under a key with no control name in it.
constexpr const char* kMirroredKey = "mirrored";

float intersection(const eng::Rect& a, const eng::Rect& b)
{
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    // Both sides are tested because two negative ones, from rectangles apart in both directions,
    // would multiply to a positive area. Spans 0 to 100 and 90 to 190 across, 0 to 50 and 40 to 90
    // down, give 10 * 10 = 100.
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

// How far to shift [from, from + size) to bring it within [lo, hi); a span
// wider than the range keeps its start at lo.
float shiftInto(float from, float size, float lo, float hi)
{
    // In the range 0 to 100 a span of 10 starting at -4 gets 4, and one starting at 95 gets -5.
    if (from < lo || size > hi - lo) {
        return lo - from;
    }
    return from + size > hi ? hi - (from + size) : 0.0f;
}

// Any other alignment, a centred one for instance, comes back unchanged.
std::string mirroredAlignment(const std::string& alignment)
{
    if (alignment == "left") {
        return "right";
    }
    return alignment == "right" ? "left" : alignment;
}
} // namespace

std::string TouchLayout::aspectClass(int width, int height)
{
    // 1280x960 gives 1.33 and "4x3", 1920x1080 gives 1.78 and "16x9", 2400x1080 gives 2.22 and
    // "21x9". A window without height counts as 16:9, which avoids the division by zero. The names
    // are part of the stored keys, so changing them or the limits cuts players off from layouts
    // they saved.
    const float ratio = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 16.0f / 9.0f;
    if (ratio < 1.6f) {
        return "4x3";
    }
    return ratio < 2.0f ? "16x9" : "21x9";
}

std::string TouchLayout::currentClass() const
{
    const eng::UiDrawList& window = engine().uiDrawList();
    return aspectClass(window.windowWidth, window.windowHeight);
}

std::string TouchLayout::key(const std::string& control, const char* what) const
{
    // A control named Fire gives "touchLayout.16x9.Fire.x"; an empty name gives
    // "touchLayout.16x9.mirrored", without a doubled dot. Since the object's name is in the key,
    // renaming a control loses its stored place, and two controls of one name would share it.
    return "touchLayout." + class_ + "." + control + (control.empty() ? "" : ".") + what;
}

void TouchLayout::onStarted()
{
    // The scene's values have to be read before apply() below writes to the same rectangles.
    defaults_.clear();
    for (const eng::ObjectRef& ref : controls) {
        Placement p;
        if (const eng::GameObject* object = ref.get()) {
            if (const auto* rect = object->getComponent<eng::UiRect>()) {
                p = Placement{rect->anchor, rect->pivot, rect->position, rect->size, 0.0f, {}};
            }
            if (const auto* stick = object->getComponent<eng::TouchStick>()) {
                p.stickRadius = stick->radius;
            }
            if (const auto* text = object->getComponent<eng::Text>()) {
                p.alignment = text->alignment;
            }
        }
        // Pushed even for an empty reference or an object without a rectangle, to keep the indexes
        // in step with controls.
        defaults_.push_back(p);
    }
    class_ = currentClass();
    load();
    apply();
}

// A window turned or resized into another class takes that class's layout;
// a new interface scale is seen in the frame it is set.
void TouchLayout::onFrame()
{
    const eng::UiDrawList& window = engine().uiDrawList();
    if (aspectClass(window.windowWidth, window.windowHeight) != class_) {
        class_ = currentClass();
        // Replaces all offsets, so a move not saved under the former class is dropped here.
        load();
        apply();
    }
    // apply() records the scale it used, so after a class change in this same frame the layout is
    // not applied twice.
    if (interfaceScale() != appliedScale_) {
        apply();
    }
}

float TouchLayout::interfaceScale() const
{
    return PlayerSettings(engine().settings()).factor(Setting::InterfaceScale);
}

void TouchLayout::load()
{
    const eng::Settings& store = engine().settings();
    auto stored = [&](const std::string& k, int fallback, int lo, int hi) {
        // A stored value out of range is brought to the nearest limit: an offset of 99999 becomes
        // 3000.
        return store.hasKey(k) ? std::clamp(store.getInt(k), lo, hi) : fallback;
    };
    mirrored_ = stored(key("", kMirroredKey), 0, 0, 1) != 0;
    // Cleared first, so nothing from the former class stays on a control whose object is gone.
    offsets_.assign(controls.size(), Offset{});
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const eng::GameObject* object = controls[i].get();
        if (!object) {
            continue;
        }
        offsets_[i].dx = stored(key(object->name(), "x"), 0, -kMaxOffset, kMaxOffset);
        offsets_[i].dy = stored(key(object->name(), "y"), 0, -kMaxOffset, kMaxOffset);
        offsets_[i].size = stored(key(object->name(), "size"), 100, kMinSize, kMaxSize);
    }
}

void TouchLayout::apply()
{
    appliedScale_ = interfaceScale();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        place(i);
    }
}

// Mirrored, a control keeps its distance from the other edge: anchors,
// pivots and sideways positions are reflected about the screen's middle.
// The interface scale grows each control where it stands rather than the
// whole layout, which would push the outer ones off the screen.
void TouchLayout::place(std::size_t index)
{
    eng::GameObject* object = controls[index].get();
    auto* rect = object ? object->getComponent<eng::UiRect>() : nullptr;
    if (!rect) {
        return;
    }
    const Placement& d = defaults_[index];
    const Offset& o = offsets_[index];
    // Read-outs move with the layout, but only what the thumbs press grows.
    const bool pressed = object->getComponent<eng::Button>() || object->getComponent<eng::TouchStick>();
    // With size 120 and an interface scale of 1.5 a button grows 1.8 times, a plain text 1.2
    // times.
    const float scale = static_cast<float>(o.size) / 100.0f * (pressed ? appliedScale_ : 1.0f);
    rect->anchor = mirrored_ ? eng::Vec2(1.0f - d.anchor.x, d.anchor.y) : d.anchor;
    rect->pivot = mirrored_ ? eng::Vec2(1.0f - d.pivot.x, d.pivot.y) : d.pivot;
    // dx is not negated here because mirror() has already turned it round. A position of -40 with
    // dx 15 gives -25; mirrored, dx is -15 and 40 - 15 gives 25, the same distance on the other
    // side.
    rect->position = eng::Vec2((mirrored_ ? -d.position.x : d.position.x) + static_cast<float>(o.dx),
                               d.position.y + static_cast<float>(o.dy));
    rect->size = d.size * scale;
    if (auto* stick = object->getComponent<eng::TouchStick>()) {
        // The stick's radius is kept apart from its rectangle, so it has to be scaled along with
        // it.
        stick->radius = d.stickRadius * scale;
    }
    if (auto* text = object->getComponent<eng::Text>()) {
        text->alignment = mirrored_ ? mirroredAlignment(d.alignment) : d.alignment;
    }
}

int TouchLayout::controlAt(eng::Vec2 at) const
{
    // Runs from the last control to the first. The index is signed so that it can drop below 0 and
    // end the loop.
    for (int i = static_cast<int>(controls.size()) - 1; i >= 0; --i) {
        const eng::GameObject* object = controls[static_cast<std::size_t>(i)].get();
        const auto* rect = object && object->activeInHierarchy() ? object->getComponent<eng::UiRect>() : nullptr;
        if (rect && eng::contains(rect->screenRect(), at)) {
            return i;
        }
    }
    return -1;
}

void TouchLayout::move(int control, eng::Vec2 referencePixels)
{
    if (!valid(control) || !std::isfinite(referencePixels.x) || !std::isfinite(referencePixels.y)) {
        return;
    }
    const auto index = static_cast<std::size_t>(control);
    const Offset from = offsets_[index];
    // 6000 is the full way from one offset limit to the other, so a longer step could reach
    // nothing more, and the sum with the present offset stays well within an int.
    const int dx = static_cast<int>(std::clamp(std::lround(referencePixels.x), -2L * kMaxOffset, 2L * kMaxOffset));
    const int dy = static_cast<int>(std::clamp(std::lround(referencePixels.y), -2L * kMaxOffset, 2L * kMaxOffset));
    // Measured before any try, so a control that already covers another can still be moved, as
    // long as it does not get worse.
    const float before = overlap(index);
    // Sliding along a neighbour: what is free of the step, sideways or up and down, is still made.
    for (const auto& [x, y] : {std::pair{dx, dy}, std::pair{dx, 0}, std::pair{0, dy}}) {
        Offset wanted = from;
        wanted.dx = std::clamp(from.dx + x, -kMaxOffset, kMaxOffset);
        wanted.dy = std::clamp(from.dy + y, -kMaxOffset, kMaxOffset);
        if (tryOffset(index, wanted, before)) {
            return;
        }
    }
}

void TouchLayout::resize(int control, int percent)
{
    if (!valid(control)) {
        return;
    }
    const auto index = static_cast<std::size_t>(control);
    const Offset from = offsets_[index];
    const float before = overlap(index);
    const int wanted = std::clamp(percent, kMinSize, kMaxSize);
    // Tries start at the wanted size and come back towards the present one, so the first that fits
    // is the nearest to the wish: from 100 to 130 it tries 130, 129 and so on down to 101.
    const int towards = wanted > from.size ? -1 : 1;
    for (int size = wanted; size != from.size; size += towards) {
        Offset o = from;
        o.size = size;
        if (tryOffset(index, o, before)) {
            return;
        }
    }
    // Reached when no other size fits, or the wanted size is the present one; the control is
    // placed again and brought inside if it stuck out.
    tryOffset(index, from, before);
}

bool TouchLayout::tryOffset(std::size_t index, const Offset& wanted, float overlapBefore)
{
    const Offset from = offsets_[index];
    // The order matters: keepInside() reads the rectangle that place() has just written, and the
    // overlap counts only for the final position.
    offsets_[index] = wanted;
    place(index);
    keepInside(index);
    if (overlap(index) <= overlapBefore + kOverlapSlack) {
        return true;
    }
    // Puts back the shift of keepInside() too, since that also went into offsets_.
    offsets_[index] = from;
    place(index);
    return false;
}

void TouchLayout::keepInside(std::size_t index)
{
    const eng::GameObject* object = controls[index].get();
    const auto* rect = object ? object->getComponent<eng::UiRect>() : nullptr;
    const float scale = canvasScale();
    // Written as a negated test so that a scale that is not a number stops here too, before the
    // divisions.
    if (!rect || !(scale > 0.0f)) {
        return;
    }
    const eng::Rect r = rect->screenRect();
    const eng::Rect safe = safeArea();
    // The shift is in window pixels and offsets are in reference pixels. At scale 2, a control 9
    // pixels past the left edge needs 4.5, which is rounded to 5 and moves it 10 pixels.
    const float x = shiftInto(r.x, r.width, safe.x, safe.x + safe.width) / scale;
    const float y = shiftInto(r.y, r.height, safe.y, safe.y + safe.height) / scale;
    if (x == 0.0f && y == 0.0f) {
        return;
    }
    // Rounded away from the edge, so that it ends wholly inside.
    Offset& o = offsets_[index];
    o.dx = std::clamp(o.dx + static_cast<int>(x > 0.0f ? std::ceil(x) : std::floor(x)), -kMaxOffset, kMaxOffset);
    o.dy = std::clamp(o.dy + static_cast<int>(y > 0.0f ? std::ceil(y) : std::floor(y)), -kMaxOffset, kMaxOffset);
    place(index);
}

// Every control counts, shown or not: a hidden one comes back where it was.
float TouchLayout::overlap(std::size_t index) const
{
    const eng::GameObject* object = controls[index].get();
    const auto* rect = object ? object->getComponent<eng::UiRect>() : nullptr;
    if (!rect) {
        return 0.0f;
    }
    const eng::Rect mine = rect->screenRect();
    float covered = 0.0f;
    for (std::size_t j = 0; j < controls.size(); ++j) {
        const eng::GameObject* other = controls[j].get();
        const auto* otherRect = other && j != index ? other->getComponent<eng::UiRect>() : nullptr;
        if (otherRect) {
            // Areas are summed per neighbour, so a spot where two of them lie on each other counts
            // twice.
            covered += intersection(mine, otherRect->screenRect());
        }
    }
    return covered;
}

eng::Rect TouchLayout::safeArea() const
{
    const eng::UiDrawList& window = engine().uiDrawList();
    const eng::Rect area =
        eng::screenArea(static_cast<float>(window.windowWidth), static_cast<float>(window.windowHeight));
    // The cap at a quarter of the shorter side leaves at least half of each side free in a tiny
    // window: at scale 1 a side of 20 gets a margin of 5, not 8.
    const float margin = std::min(kSafeMargin * canvasScale(), std::min(area.width, area.height) / 4.0f);
    return {area.x + margin, area.y + margin, area.width - 2.0f * margin, area.height - 2.0f * margin};
}

// Window pixels per reference pixel.
float TouchLayout::canvasScale() const { return eng::UiRect::frameOf(gameObject()).scale; }

eng::Vec2 TouchLayout::offsetOf(int control) const
{
    if (!valid(control)) {
        return eng::Vec2(0.0f);
    }
    const Offset& o = offsets_[static_cast<std::size_t>(control)];
    return {static_cast<float>(o.dx), static_cast<float>(o.dy)};
}

int TouchLayout::sizeOf(int control) const
{
    return valid(control) ? offsets_[static_cast<std::size_t>(control)].size : 100;
}

void TouchLayout::save(int control)
{
    const eng::GameObject* object = valid(control) ? controls[static_cast<std::size_t>(control)].get() : nullptr;
    if (!object) {
        return;
    }
    const Offset& o = offsets_[static_cast<std::size_t>(control)];
    const std::string x = key(object->name(), "x"), y = key(object->name(), "y"), size = key(object->name(), "size");
    // The keys carry class_, so this writes to the layout of the current aspect class only.
    engine().settings().setInts({{x, o.dx}, {y, o.dy}, {size, o.size}});
}

// The player's own moves are mirrored with the rest.
void TouchLayout::mirror()
{
    mirrored_ = !mirrored_;
    engine().settings().setInt(key("", kMirroredKey), mirrored_ ? 1 : 0);
    for (std::size_t i = 0; i < offsets_.size(); ++i) {
        offsets_[i].dx = -offsets_[i].dx;
        // An offset of 0 is its own mirror image, so there is nothing new to store.
        if (offsets_[i].dx != 0) {
            save(static_cast<int>(i));
        }
    }
    apply();
}

void TouchLayout::reset()
{
    // Resets the current class only; layouts stored for the other classes stay.
    if (mirrored_) {
        engine().settings().setInt(key("", kMirroredKey), 0);
    }
    mirrored_ = false;
    for (std::size_t i = 0; i < offsets_.size(); ++i) {
        const Offset& o = offsets_[i];
        if (o.dx != 0 || o.dy != 0 || o.size != 100) {
            // Plain defaults (0, 0 and 100) are stored over the old values; the keys are not
            // removed.
            offsets_[i] = Offset{};
            save(static_cast<int>(i));
        }
    }
    apply();
}

namespace {
const eng::Registration<TouchLayout> registration("TouchLayout", [](eng::TypeBuilder<TouchLayout>& t) {
    // Only the list of controls comes from the scene; offsets and mirroring come from the
    // settings.
    t.field("controls", &TouchLayout::controls);
});
} // namespace

} // namespace sniper
