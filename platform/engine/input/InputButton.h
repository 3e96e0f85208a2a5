#pragma once

#include <string>

#include "platform/engine/input/InputAction.h"

namespace eng {

// Declares a named button of the input map, one binding at a time:
//     eng::InputButton("Jump").key("space").pad(eng::PadButton::A)
class InputButton {
public:
    explicit InputButton(std::string name);

    InputButton& key(std::string key);
    InputButton& mouse(MouseButton button);
    InputButton& pad(PadButton button);
    // Held while the pad's stick or trigger is pushed past half way.
    InputButton& pad(PadAxis axis);

    operator const InputAction&() const { return action_; }

private:
    InputAction action_;
};

} // namespace eng
