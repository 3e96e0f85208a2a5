/*
 * Holds named axes, buttons and keys and the pointer between the code that feeds input and the
 * code that asks for it. Changes to held switches become down and up marks, which last until
 * endFrame, so that must run after the frame's readers. Names never set read as zero or false.
 */
#include "platform/engine/Input.h"

namespace eng {

void Input::endFrame()
{
    // Only the marks are cleared; held carries over to the next frame.
    for (auto& [name, s] : buttons_) {
        s.down = s.up = false;
    }
    for (auto& [name, s] : keys_) {
        s.down = s.up = false;
    }
    pointer_.down = pointer_.up = false;
}

void Input::setPointer(const Vec2& position, bool held)
{
    pointerPosition_ = position;
    set(pointer_, held);
}

void Input::set(Switch& s, bool held)
{
    // Marks add up within a frame: a press and release before endFrame leaves down and up both
    // true with held false, so a quick tap is still seen. Both compare against the old held, which
    // is therefore updated last.
    s.down = s.down || (held && !s.held);
    s.up = s.up || (!held && s.held);
    s.held = held;
}

float Input::axis(std::string_view name) const
{
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second.smoothed;
}

float Input::axisRaw(std::string_view name) const
{
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second.raw;
}

void Input::setAxis(std::string_view name, float smoothed, float raw)
{
    auto it = axes_.find(name);
    // Only a new name costs a string.
    if (it == axes_.end()) {
        it = axes_.emplace(std::string(name), Axis{}).first;
    }
    it->second = Axis{smoothed, raw};
}

bool Input::button(std::string_view name) const
{
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.held;
}

bool Input::buttonDown(std::string_view name) const
{
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.down;
}

bool Input::buttonUp(std::string_view name) const
{
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.up;
}

void Input::setButton(std::string_view name, bool held)
{
    auto it = buttons_.find(name);
    if (it == buttons_.end()) {
        it = buttons_.emplace(std::string(name), Switch{}).first;
    }
    set(it->second, held);
}

bool Input::key(std::string_view name) const
{
    auto it = keys_.find(name);
    return it != keys_.end() && it->second.held;
}

bool Input::keyDown(std::string_view name) const
{
    auto it = keys_.find(name);
    return it != keys_.end() && it->second.down;
}

void Input::setKey(std::string_view name, bool held)
{
    auto it = keys_.find(name);
    if (it == keys_.end()) {
        it = keys_.emplace(std::string(name), Switch{}).first;
    }
    set(it->second, held);
}

} // namespace eng
