#pragma once

#include <cstdlib>
#include <memory>

#include "platform/engine/backend/sdl/SdlWindow.h"

namespace testing_support {

// A small window on SDL's offscreen driver (Mesa through EGL), the same on
// every machine whether or not it has a display. Nullptr when no GL context
// can be had at all.
inline std::unique_ptr<eng::SdlWindow> openOffscreenWindow(int width = 160, int height = 120,
                                                               bool gles = false)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Keeps calls beyond the version we ask for out of our code.
    setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 0);
    eng::WindowOptions options;
    options.title = "test";
    options.width = width;
    options.height = height;
    options.vsync = false;
    options.gles = gles;
    return eng::SdlWindow::open(options);
}

} // namespace testing_support
