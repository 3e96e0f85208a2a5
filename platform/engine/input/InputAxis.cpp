/*
 * Fills one axis action through chained calls: each binding call appends to its own list and
 * returns the same object, so repeated calls add alternatives instead of replacing earlier ones.
 */
#include "platform/engine/input/InputAxis.h"

namespace eng {

InputAxis::InputAxis(std::string name)
{
    action_.name = std::move(name);
    action_.kind = InputKind::Axis;
}

InputAxis& InputAxis::keys(std::string negative, std::string positive)
{
    action_.keyPairs.push_back({std::move(negative), std::move(positive)});
    return *this;
}

InputAxis& InputAxis::mouse(MouseAxis axis)
{
    action_.mouseAxes.push_back(axis);
    return *this;
}

InputAxis& InputAxis::pad(PadAxis axis)
{
    action_.padAxes.push_back(axis);
    return *this;
}

// Order matters: InputDevices reads the second button as +1 and the first as -1.
InputAxis& InputAxis::pad(PadButton negative, PadButton positive)
{
    action_.padButtonPairs.push_back({negative, positive});
    return *this;
}

InputAxis& InputAxis::touch(TouchControl control)
{
    action_.touch.push_back(control);
    return *this;
}

} // namespace eng
