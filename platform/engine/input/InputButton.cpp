/*
 * Fills one button action through chained calls, each appending a binding to its device's list.
 */
#include "platform/engine/input/InputButton.h"

namespace eng {

InputButton::InputButton(std::string name)
{
    action_.name = std::move(name);
    action_.kind = InputKind::Button;
}

InputButton& InputButton::key(std::string key)
{
    action_.keys.push_back(std::move(key));
    return *this;
}

InputButton& InputButton::mouse(MouseButton button)
{
    action_.mouseButtons.push_back(button);
    return *this;
}

InputButton& InputButton::pad(PadButton button)
{
    action_.padButtons.push_back(button);
    return *this;
}

// InputDevices tests for 0.5 after removing the dead zone, so the raw axis must pass 0.2 + 0.5 *
// 0.8 = 0.6.
InputButton& InputButton::pad(PadAxis axis)
{
    action_.padAxes.push_back(axis);
    return *this;
}

} // namespace eng
