#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/input/InputMap.h"
#include "platform/engine/core/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// How the player last played: by touch, or with a mouse, keys or a game
// controller. The on-screen controls are for the one and only cover the
// view for the other.
enum class InputStyle { Touch, Desktop };

// One finger on the screen, in window pixels from the top left.
struct Touch {
    int id = 0;
    Vec2 position{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

// Named axes and buttons, keys and the device's motion, as the game reads
// them. The desktop layer, the touch controls and tests write into it between
// frames; the went-down/went-up flags hold for the frame that follows. A
// named button pressed and let go again between two frames reads as held for
// the frame that follows, and as let go in the one after: a click shorter
// than a frame is a press that every reader sees, whether it asks for the
// button or for its going down. Its
// input map declares the names and their default bindings; it starts as the
// registered one.
class Input {
public:
    Input() : map_(InputMap::registered()) {}

    // Called by the engine when a frame is over.
    void endFrame();

    const InputMap& map() const { return map_; }
    void setMap(InputMap map) { map_ = std::move(map); }

    float axis(std::string_view name) const;
    float axisRaw(std::string_view name) const;
    void setAxis(std::string_view name, float smoothed, float raw);
    void setAxis(std::string_view name, float value) { setAxis(name, value, value); }

    bool button(std::string_view name) const;
    bool buttonDown(std::string_view name) const;
    bool buttonUp(std::string_view name) const;
    void setButton(std::string_view name, bool held);

    // Keys by name: "space", "escape", "f12", "a", ...
    bool key(std::string_view name) const;
    bool keyDown(std::string_view name) const;
    void setKey(std::string_view name, bool held);

    // The mouse pointer, in window pixels from the top left, and its main button.
    Vec2 pointerPosition() const { return pointerPosition_; }
    bool pointerHeld() const { return pointer_.held; }
    bool pointerDown() const { return pointer_.down; }
    bool pointerUp() const { return pointer_.up; }
    void setPointerPosition(const Vec2& p) { pointerPosition_ = p; }
    void setPointerHeld(bool held) { set(pointer_, held); }

    // Fingers down this frame, and those lifted since the last one (phase Ended).
    const std::vector<Touch>& touches() const { return touches_; }
    // Down or moved while `held`; lifted when not.
    void setTouch(int id, const Vec2& position, bool held);

    // Mouse movement of this frame in pixels, right and down positive; the
    // "Mouse X" and "Mouse Y" axes carry it scaled, up positive.
    Vec2 lookDelta() const { return lookDelta_; }
    void setLookDelta(const Vec2& d) { lookDelta_ = d; }

    // The mouse wheel's turns of this frame, away from the player positive.
    int wheel() const { return wheel_; }
    void setWheel(int steps) { wheel_ = steps; }

    // Asks the desktop layer to capture the pointer: the cursor hides, the
    // mouse looks and fires and points at no control. The window lets go of
    // it while it has no focus.
    bool cursorLocked() const { return cursorLocked_; }
    void setCursorLocked(bool locked) { cursorLocked_ = locked; }

    Vec3 acceleration() const { return acceleration_; }
    void setAcceleration(const Vec3& a) { acceleration_ = a; }

    // A phone's is Touch from the start; the desktop layer says when it changes.
    InputStyle style() const { return style_; }
    void setStyle(InputStyle style) { style_ = style; }

    // Asks for a short rumble; the desktop layer plays it where it can.
    void vibrate() { ++vibrations_; }
    int vibrations() const { return vibrations_; }

private:
    struct Axis {
        float smoothed = 0, raw = 0;
    };
    struct Switch {
        bool held = false, down = false, up = false;
        // Let go within the frame it went down in: released when that frame ends.
        bool releaseAtEnd = false;
    };
    using Switches = std::map<std::string, Switch, std::less<>>;
    static void set(Switch& s, bool held);
    // A switch that was never set reads as released.
    static Switch find(const Switches& switches, std::string_view name);
    static void set(Switches& switches, std::string_view name, bool held);
    static void setLatched(Switch& s, bool held);

    InputMap map_;
    std::map<std::string, Axis, std::less<>> axes_;
    Switches buttons_;
    Switches keys_;
    Switch pointer_;
    Vec2 pointerPosition_{0.0f};
    std::vector<Touch> touches_;
    Vec2 lookDelta_{0.0f};
    int wheel_ = 0;
    bool cursorLocked_ = false;
    Vec3 acceleration_{0.0f};
    int vibrations_ = 0;
    InputStyle style_ = InputStyle::Touch;
};

} // namespace eng
