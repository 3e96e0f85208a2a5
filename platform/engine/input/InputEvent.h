#pragma once

#include <string>

#include "platform/engine/core/Math.h"

namespace eng {

// One thing a device did, in the engine's own terms: the desktop layer turns
// each of its events into one of these before it changes any input, so that
// tools (scripts, recordings, replays) can feed the very same path.
struct InputEvent {
    enum class Kind {
        Key,         // `name` (a key name SDL knows), `held`
        MouseButton, // `name` "left", "right" or "middle", `held`, at `position`; "wheel" for a
                     // turn away from the player, "wheel-back" for one towards
        PointerMove, // to `position`, moved by `motion` pixels
        Finger,      // finger `id` down (`held`), moved or lifted at `position`
        PadAxis,     // pad `id`'s PadAxis `index` at `value`
        PadButton,   // pad `id`'s PadButton `index`, `held`
        PadGone,     // pad `id` unplugged
        ReleaseAll,  // the window lost the focus: everything held lets go
        Capture,     // the window takes the pointer (`held`) for the look and the gun, or frees it
        Axis,        // axis `name` held at `value` until the next one for that name
    };
    Kind kind = Kind::Key;
    std::string name;
    bool held = false;
    int id = 0;
    Vec2 position{0.0f};
    Vec2 motion{0.0f};
    float value = 0.0f;
    int index = 0;
    // A pointer SDL makes up from a finger: it moves the pointer but neither
    // looks around nor fires.
    bool fromTouch = false;
};

} // namespace eng
