#pragma once

// The on-screen widgets: canvases, rects, texts, images, buttons, sliders,
// their control bindings, and the pass that lays them out and draws them.
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/ControlBinding.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiSystem.h"
#include "platform/engine/ui/Widget.h"
