#pragma once

#include "platform/engine/core/Math.h"

namespace eng {

// What the renderer draws into: a window on the desktop, a canvas in the
// browser. The platform's backend supplies it and keeps it alive for as
// long as the renderer draws, so the renderer never knows whose window it is.
class RenderSurface {
public:
    virtual ~RenderSurface() = default;

    // The drawable size in pixels.
    virtual Vec2 size() const = 0;
    // Makes the surface's GL context current and binds where this frame goes.
    virtual void beginDrawing() = 0;
    // Whether the context is OpenGL ES 3.0 rather than desktop OpenGL 3.3 core.
    virtual bool gles() const = 0;
};

} // namespace eng
