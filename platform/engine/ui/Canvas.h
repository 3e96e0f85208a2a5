#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/core/Math.h"

namespace eng {

// The root of a widget tree. Widgets below it are laid out in reference
// pixels and scaled to the window by the smaller of the width and height
// ratios, so the whole reference layout always fits; on a window of another
// shape the canvas grows in reference pixels along the longer side, and
// anchors keep widgets at their edges. Canvases draw in `sortOrder`, lowest
// first; equal orders keep scene order.
class Canvas : public Component {
public:
    Vec2 referenceResolution{1280.0f, 720.0f};
    int sortOrder = 0;

    // Window pixels per reference pixel.
    float scaleFor(float windowWidth, float windowHeight) const;
};

} // namespace eng
