#pragma once

#include "platform/engine/ui/Gui.h"

namespace eng {

// The screens are made for a landscape window, from 4:3 to the widest
// phones. A window narrower than 4:3 (a phone held upright, a tall desktop
// window) would spread them far apart and squeeze the view, so the game
// draws into a centred 4:3 band of it instead, black above and below.
inline constexpr float kNarrowestAspect = 4.0f / 3.0f;

// The part of a window of `width` by `height` pixels that the interface and
// the 3D view use, in whole pixels from the top left.
Rect screenArea(float width, float height);

// Whether the window has bars outside that area.
bool letterboxed(float width, float height);

} // namespace eng
