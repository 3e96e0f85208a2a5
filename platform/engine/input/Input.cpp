/*
 * Keeps the input state that readers poll: a held level with two edge flags for each switch,
 * values for axes, a phase for each finger. Setters write it, getters only look, and endFrame
 * wipes the edges, the wheel and the lifted fingers while axes stay. It must run after the frame's
 * last reader, or a press would read as fresh again. Named buttons go through a latch; keys and
 * the pointer do not.
 */
#include "platform/engine/input/Input.h"

#include <algorithm>

namespace eng {

void Input::endFrame()
{
    for (auto& [name, s] : buttons_) {
        // Wiped before the put-off release, which raises up again for the next frame to read.
        s.down = s.up = false;
        if (s.releaseAtEnd) {
            s.releaseAtEnd = false;
            set(s, false);
        }
    }
    for (auto& [name, s] : keys_) {
        s.down = s.up = false;
    }
    pointer_.down = pointer_.up = false;
    wheel_ = 0;
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
    }
}

void Input::set(Switch& s, bool held)
{
    // Edges add up until endFrame: a key pressed and let go between two frames has both set while
    // held is false.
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
    if (it == axes_.end()) {
        it = axes_.emplace(std::string(name), Axis{}).first;
    }
    it->second = Axis{smoothed, raw};
}

Input::Switch Input::find(const Switches& switches, std::string_view name)
{
    auto it = switches.find(name);
    return it == switches.end() ? Switch{} : it->second;
}

void Input::set(Switches& switches, std::string_view name, bool held)
{
    auto it = switches.find(name);
    if (it == switches.end()) {
        it = switches.emplace(std::string(name), Switch{}).first;
    }
    set(it->second, held);
}

bool Input::button(std::string_view name) const { return find(buttons_, name).held; }
bool Input::buttonDown(std::string_view name) const { return find(buttons_, name).down; }
bool Input::buttonUp(std::string_view name) const { return find(buttons_, name).up; }
void Input::setButton(std::string_view name, bool held)
{
    auto it = buttons_.find(name);
    if (it == buttons_.end()) {
        it = buttons_.emplace(std::string(name), Switch{}).first;
    }
    setLatched(it->second, held);
}

void Input::setLatched(Switch& s, bool held)
{
    if (held) {
        // A new press calls off the pending release, so the button stays held.
        s.releaseAtEnd = false;
        set(s, true);
    } else if (s.held && s.down) {
        // For a tap within one frame, held and down stay true until endFrame, which then drops
        // held and sets up, so the next frame reads the release.
        s.releaseAtEnd = true;
    } else {
        set(s, false);
    }
}

bool Input::key(std::string_view name) const { return find(keys_, name).held; }
bool Input::keyDown(std::string_view name) const { return find(keys_, name).down; }
void Input::setKey(std::string_view name, bool held) { set(keys_, name, held); }

void Input::setTouch(int id, const Vec2& position, bool held)
{
    auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
    if (it == touches_.end()) {
        // A finger lifted without ever being seen down still counts as a tap.
        touches_.push_back(Touch{id, position, held ? TouchPhase::Began : TouchPhase::Ended});
        return;
    }
    // A finger that lands and slides in one frame keeps Began, so its start is not lost; only the
    // position changes.
    if (!held) {
        it->phase = TouchPhase::Ended;
    } else if (it->phase != TouchPhase::Began && it->position != position) {
        it->phase = TouchPhase::Moved;
    }
    it->position = position;
}

} // namespace eng
