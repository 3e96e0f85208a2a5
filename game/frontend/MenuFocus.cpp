#include "game/frontend/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/core/Engine.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/InputUse.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/UiPainter.h"
#include "platform/engine/ui/UiSystem.h"

namespace sniper {

namespace {

// Half way, as a pad's stick counts as a button press.
constexpr float kPushed = 0.5f;
// A neighbour off to the side costs this much more than one straight ahead,
// so the focus keeps to its row or column when there is one.
constexpr float kSidewaysCost = 2.0f;

const eng::Registration<MenuFocus> registration("MenuFocus", [](eng::TypeBuilder<MenuFocus>& t) {
    t.field("first", &MenuFocus::first)
        .field("safe", &MenuFocus::safe)
        .field("color", &MenuFocus::color)
        .field("thickness", &MenuFocus::thickness)
        .readsInput(eng::InputKind::Axis, {"MenuX", "MenuY"})
        .readsInput(eng::InputKind::Button, {"MenuLeft", "MenuRight", "MenuUp", "MenuDown", "MenuPress"});
});

eng::Vec2 centreOf(const eng::Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

// A button a tap would press, or a slider a finger could drag.
bool usable(const eng::Widget& w)
{
    if (const auto* button = dynamic_cast<const eng::Button*>(&w)) {
        return button->interactable;
    }
    const auto* slider = dynamic_cast<const eng::Slider*>(&w);
    return slider && slider->interactable;
}

} // namespace

void MenuFocus::onFrame()
{
    auto* ui = engine().subsystem<eng::UiSystem>();
    if (!ui) {
        return;
    }
    if (pointerUsed()) {
        showing_ = false;
    }
    const eng::Input& input = engine().input();
    const int x = step("MenuX", lastX_) + input.buttonDown("MenuRight") - input.buttonDown("MenuLeft");
    const int y = step("MenuY", lastY_) + input.buttonDown("MenuUp") - input.buttonDown("MenuDown");
    const bool press = input.buttonDown("MenuPress");
    if (x == 0 && y == 0 && !press && !showing_) {
        return;
    }
    const std::vector<Candidate> all = candidates(*ui);
    const Candidate* at = current(all);
    if (showing_ && !at) {
        // A dialogue opened over the framed button, or it went: the frame
        // moves to what can be pressed now.
        focus_ = start(all);
        showing_ = focus_ != nullptr;
        return;
    }
    if (x == 0 && y == 0 && !press) {
        return;
    }
    if (!showing_) {
        // The first key only shows where the focus is: nothing unseen gets pressed.
        focus_ = at ? at->control : start(all);
        showing_ = focus_ != nullptr;
        return;
    }
    if (press) {
        if (auto* button = dynamic_cast<eng::Button*>(focus_)) {
            button->click();
        }
    } else if (!slide(x, y)) {
        // Screen y grows downwards; "MenuY" is up positive.
        move(all, eng::Vec2(static_cast<float>(std::clamp(x, -1, 1)), static_cast<float>(-std::clamp(y, -1, 1))));
    }
}

// Only a sideways key moves a slider; one that also goes up or down moves the frame.
bool MenuFocus::slide(int x, int y)
{
    auto* slider = dynamic_cast<eng::Slider*>(focus_);
    if (!slider || x == 0 || y != 0) {
        return false;
    }
    slider->nudge(std::clamp(x, -1, 1));
    return true;
}

// The buttons and sliders a tap at their centre would reach now, in reading
// order, so that a screen's first focus is its top-left control.
std::vector<MenuFocus::Candidate> MenuFocus::candidates(eng::UiSystem& ui)
{
    std::vector<Candidate> found;
    for (eng::Widget* w : ui.activeControls(scene())) {
        if (!usable(*w)) {
            continue;
        }
        const eng::Vec2 centre = centreOf(w->screenRect());
        if (ui.widgetAt(centre) == w) {
            found.push_back({w, centre});
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        return a.centre.y != b.centre.y ? a.centre.y < b.centre.y : a.centre.x < b.centre.x;
    });
    return found;
}

bool MenuFocus::pointerUsed()
{
    const eng::Input& input = engine().input();
    const eng::Vec2 at = input.pointerPosition();
    const bool moved = pointerSeen_ && at != lastPointer_;
    lastPointer_ = at;
    pointerSeen_ = true;
    return moved || input.pointerDown() || !input.touches().empty();
}

int MenuFocus::step(const char* axis, float& last)
{
    const float now = engine().input().axisRaw(axis);
    const bool wasPushed = std::abs(last) >= kPushed;
    last = now;
    if (wasPushed || std::abs(now) < kPushed) {
        return 0;
    }
    return now > 0.0f ? 1 : -1;
}

const MenuFocus::Candidate* MenuFocus::current(const std::vector<Candidate>& all) const
{
    const auto it = std::find_if(all.begin(), all.end(), [this](const Candidate& c) { return c.control == focus_; });
    return it == all.end() ? nullptr : &*it;
}

eng::Widget* MenuFocus::start(const std::vector<Candidate>& all) const
{
    for (const eng::ObjectRef& answer : safe) {
        if (eng::Widget* found = reachable(all, answer)) {
            return found;
        }
    }
    if (eng::Widget* found = reachable(all, first)) {
        return found;
    }
    return all.empty() ? nullptr : all.front().control;
}

eng::Widget* MenuFocus::reachable(const std::vector<Candidate>& all, const eng::ObjectRef& wanted)
{
    const eng::GameObject* object = wanted.get();
    for (const Candidate& c : all) {
        if (object && &c.control->gameObject() == object) {
            return c.control;
        }
    }
    return nullptr;
}

// The nearest button within 45 degrees of the direction; failing that, the
// nearest anywhere on that side, so that no button is out of reach. At the
// screen's edge the focus stays.
void MenuFocus::move(const std::vector<Candidate>& all, eng::Vec2 direction)
{
    const eng::Vec2 from = current(all)->centre;
    for (const bool narrow : {true, false}) {
        float best = std::numeric_limits<float>::max();
        for (const Candidate& c : all) {
            const eng::Vec2 d = c.centre - from;
            const float ahead = d.x * direction.x + d.y * direction.y;
            const float sideways = std::abs(d.x * direction.y - d.y * direction.x);
            if (ahead < 1.0f || (narrow && sideways > ahead)) {
                continue;
            }
            const float cost = ahead + kSidewaysCost * sideways;
            if (cost < best) {
                best = cost;
                focus_ = c.control;
            }
        }
        if (best != std::numeric_limits<float>::max()) {
            return;
        }
    }
}

void MenuFocus::draw(eng::UiPainter& painter)
{
    // Checked against the screen in this frame's own step.
    if (!showing_ || !focus_) {
        return;
    }
    const eng::Rect r = focus_->screenRect();
    const float t = thickness * uiScale();
    painter.rect({r.x - t, r.y - t, r.width + 2 * t, t}, color);
    painter.rect({r.x - t, r.y + r.height, r.width + 2 * t, t}, color);
    painter.rect({r.x - t, r.y, t, r.height}, color);
    painter.rect({r.x + r.width, r.y, t, r.height}, color);
}

} // namespace sniper
