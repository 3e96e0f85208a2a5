#pragma once

// The renderer's one way in to GL: every file that calls it includes this
// header and no other GL header, so a platform that only has OpenGL ES 3
// (the browser, or a build asked for with SNIPER_GLES) changes this file alone.
#if defined(__EMSCRIPTEN__) || defined(SNIPER_GLES)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
