#include "platform/engine/input/InputDevices.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/input/Input.h"

namespace eng {

namespace {

static_assert(static_cast<std::size_t>(PadAxis::RightTrigger) + 1 == InputDevices::kPadAxes);
static_assert(static_cast<std::size_t>(PadButton::DpadRight) + 1 == InputDevices::kPadButtons);
static_assert(static_cast<std::size_t>(MouseButton::Wheel) + 1 == InputDevices::kMouseButtons);

std::size_t indexOf(PadAxis axis) { return static_cast<std::size_t>(axis); }
std::size_t indexOf(PadButton button) { return static_cast<std::size_t>(button); }
std::size_t indexOf(MouseButton button) { return static_cast<std::size_t>(button); }

// The stronger of two values; the first on a tie.
float stronger(float a, float b) { return std::abs(a) >= std::abs(b) ? a : b; }

} // namespace

void InputDevices::setKey(std::string_view name, bool held)
{
    changes_.push_back({Change::Kind::Key, std::string(name), 0, 0, 0.0f, held});
}

void InputDevices::setMouseButton(MouseButton button, bool held)
{
    changes_.push_back({Change::Kind::Mouse, {}, 0, indexOf(button), 0.0f, held});
}

void InputDevices::addMouseMotion(Vec2 pixels) { motion_ += pixels; }

void InputDevices::setPadAxis(int pad, PadAxis axis, float value)
{
    changes_.push_back({Change::Kind::PadAxis, {}, pad, indexOf(axis), std::clamp(value, -1.0f, 1.0f), false});
}

void InputDevices::setPadButton(int pad, PadButton button, bool held)
{
    changes_.push_back({Change::Kind::PadButton, {}, pad, indexOf(button), 0.0f, held});
}

void InputDevices::removePad(int pad) { changes_.push_back({Change::Kind::PadGone, {}, pad, 0, 0.0f, false}); }

void InputDevices::releaseAll() { changes_.push_back({Change::Kind::ReleaseAll, {}, 0, 0, 0.0f, false}); }

void InputDevices::apply(const Change& c, Input& input)
{
    switch (c.kind) {
    case Change::Kind::Key:
        if (c.held) {
            state_.keys.insert(c.key);
        } else {
            state_.keys.erase(c.key);
        }
        input.setKey(c.key, c.held);
        break;
    case Change::Kind::Mouse:
        state_.mouse.at(c.index) = c.held;
        break;
    case Change::Kind::PadAxis:
        if (Pad* pad = padFor(c.pad)) {
            pad->axes.at(c.index) = c.value;
        }
        break;
    case Change::Kind::PadButton:
        if (Pad* pad = padFor(c.pad)) {
            pad->buttons.at(c.index) = c.held;
        }
        break;
    case Change::Kind::PadGone:
        state_.pads.erase(c.pad);
        break;
    case Change::Kind::ReleaseAll:
        for (const std::string& key : state_.keys) {
            input.setKey(key, false);
        }
        state_.keys.clear();
        state_.mouse = {};
        for (auto& [id, pad] : state_.pads) {
            pad = Pad{};
        }
        break;
    }
}

InputDevices::Pad* InputDevices::padFor(int id)
{
    if (const auto it = state_.pads.find(id); it != state_.pads.end()) {
        return &it->second;
    }
    // Every button is looked up on every pad after each change: a pad beyond
    // the most that are plugged in at once would make that grow without bound.
    if (state_.pads.size() >= kMaxPads) {
        return nullptr;
    }
    return &state_.pads[id];
}

void InputDevices::publish(Input& input, float dt)
{
    // Each change is seen on its own, so a button pressed and let go
    // between two frames still went down and up in the frame that follows.
    for (const Change& c : changes_) {
        apply(c, input);
        publishButtons(input);
    }
    changes_.clear();
    for (const InputAction& action : input.map().actions()) {
        if (action.kind == InputKind::Axis) {
            publishAxis(input, action, dt);
        }
    }
    input.setLookDelta(motion_);
    motion_ = Vec2(0.0f);
}

void InputDevices::publishButtons(Input& input)
{
    for (const InputAction& action : input.map().actions()) {
        if (action.kind != InputKind::Button) {
            continue;
        }
        const bool now = held(action);
        bool& last = buttons_[action.name];
        if (last != now) {
            last = now;
            input.setButton(action.name, now);
        }
    }
}

bool InputDevices::held(const InputAction& button) const
{
    const auto any = [](const auto& bindings, const auto& isHeld) {
        return std::any_of(bindings.begin(), bindings.end(), isHeld);
    };
    return any(button.keys, [&](const std::string& k) { return state_.keys.count(k) > 0; }) ||
           any(button.mouseButtons, [&](MouseButton b) { return state_.mouse.at(indexOf(b)); }) ||
           any(button.padButtons, [&](PadButton b) { return padButton(b); }) ||
           any(button.padAxes, [&](PadAxis a) { return padAxis(a) > 0.5f; });
}

// The keyboard, the pad and the mouse drive an axis together: the strongest
// wins the smoothed value, and the keys, then the pad, the raw one.
void InputDevices::publishAxis(Input& input, const InputAction& axis, float dt)
{
    const float keys = keyAxis(axis);
    float& keysSmoothed = smoothed_[axis.name];
    keysSmoothed = smooth(keysSmoothed, keys, dt);
    const float pad = padValue(axis);
    const float mouse = mouseValue(axis);
    const float smoothedValue = stronger(stronger(keysSmoothed, pad), mouse);
    const float raw = keys != 0.0f ? keys : pad != 0.0f ? pad : mouse;

    // The on-screen sticks and tests drive the same axes: at rest, this
    // layer writes its 0 once, on letting go, and otherwise leaves the axis alone.
    const bool inUse = smoothedValue != 0.0f || raw != 0.0f;
    if (inUse || axesInUse_.count(axis.name)) {
        input.setAxis(axis.name, smoothedValue, raw);
    }
    if (inUse) {
        axesInUse_.insert(axis.name);
    } else {
        axesInUse_.erase(axis.name);
    }
}

float InputDevices::keyAxis(const InputAction& axis) const
{
    bool negative = false, positive = false;
    for (const auto& pair : axis.keyPairs) {
        negative = negative || state_.keys.count(pair.negative) > 0;
        positive = positive || state_.keys.count(pair.positive) > 0;
    }
    return static_cast<float>(positive) - static_cast<float>(negative);
}

float InputDevices::padValue(const InputAction& axis) const
{
    float value = 0.0f;
    for (PadAxis a : axis.padAxes) {
        value = stronger(value, padAxis(a));
    }
    for (const auto& pair : axis.padButtonPairs) {
        const bool up = padButton(pair.positive), down = padButton(pair.negative);
        value = stronger(value, static_cast<float>(up) - static_cast<float>(down));
    }
    return value;
}

// The strongest of every pad's, with the resting range taken out.
float InputDevices::padAxis(PadAxis axis) const
{
    float best = 0.0f;
    for (const auto& [id, pad] : state_.pads) {
        best = stronger(best, pad.axes.at(indexOf(axis)));
    }
    if (std::abs(best) < kDeadZone) {
        return 0.0f;
    }
    return std::copysign((std::abs(best) - kDeadZone) / (1.0f - kDeadZone), best);
}

bool InputDevices::padButton(PadButton button) const
{
    return std::any_of(state_.pads.begin(), state_.pads.end(),
                       [&](const auto& entry) { return entry.second.buttons.at(indexOf(button)); });
}

float InputDevices::mouseValue(const InputAction& axis) const
{
    float value = 0.0f;
    for (MouseAxis a : axis.mouseAxes) {
        value = stronger(value, a == MouseAxis::X ? motion_.x * kMouseScale : -motion_.y * kMouseScale);
    }
    return value;
}

float InputDevices::smooth(float current, float target, float dt)
{
    // Turning round starts from the middle, as a player expects of a stick.
    if (target != 0.0f && current != 0.0f && (target > 0.0f) != (current > 0.0f)) {
        current = 0.0f;
    }
    const float step = kAxisSensitivity * std::max(0.0f, dt);
    if (std::abs(target - current) <= step) {
        return target;
    }
    return current + std::copysign(step, target - current);
}

} // namespace eng
