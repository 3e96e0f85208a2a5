#pragma once

// The touch-controls kit: on-screen sticks publishing named input axes.
#include "platform/touch_kit/TouchStick.h"
