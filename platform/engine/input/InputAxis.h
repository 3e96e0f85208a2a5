#pragma once

#include <string>

#include "platform/engine/input/InputAction.h"

namespace eng {

// Declares a named axis of the input map, one binding at a time:
//     eng::InputAxis("Horizontal").keys("a", "d").pad(eng::PadAxis::LeftX).touch(eng::TouchControl::StickX)
class InputAxis {
public:
    explicit InputAxis(std::string name);

    // The first key pushes the axis to -1, the second to +1.
    InputAxis& keys(std::string negative, std::string positive);
    InputAxis& mouse(MouseAxis axis);
    InputAxis& pad(PadAxis axis);
    InputAxis& pad(PadButton negative, PadButton positive);
    // The on-screen stick direction that may publish this axis.
    InputAxis& touch(TouchControl control);

    operator const InputAction&() const { return action_; }

private:
    InputAction action_;
};

} // namespace eng
