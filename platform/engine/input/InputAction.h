#pragma once

#include <string>
#include <vector>

#include "platform/engine/input/InputUse.h"

namespace eng {

// The mouse's movement over a frame, right and up positive.
enum class MouseAxis { X, Y };
// The wheel reads as a button held for the one frame after a turn.
enum class MouseButton { Left, Right, Middle, Wheel };
// A game pad's sticks, from -1 to 1 with right and up positive, and its
// triggers, from 0 to 1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
enum class PadButton {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight
};

// Two keys or buttons that push an axis to -1 and to +1.
template <class K> struct Opposed {
    K negative;
    K positive;
};

// One named axis or button of the input map with its default bindings,
// device by device. An axis reads the strongest of its bindings; a button is
// held while any of its bindings is. InputAxis and InputButton write these.
struct InputAction {
    std::string name;
    InputKind kind = InputKind::Axis;
    // Keys by Input's key names ("space", "left shift", "w").
    std::vector<Opposed<std::string>> keyPairs; // an axis's
    std::vector<std::string> keys;              // a button's
    std::vector<MouseAxis> mouseAxes;
    std::vector<MouseButton> mouseButtons;
    // An axis follows the stick or trigger; a button is held while it is pushed past half way.
    std::vector<PadAxis> padAxes;
    std::vector<Opposed<PadButton>> padButtonPairs; // an axis's
    std::vector<PadButton> padButtons;              // a button's
    // The on-screen controls that may publish it.
    std::vector<TouchControl> touch;
};

} // namespace eng
