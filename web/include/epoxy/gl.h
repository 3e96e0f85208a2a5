#pragma once
// The renderer reaches GL through epoxy on the desktop; WebGL 2 is GLES 3,
// whose functions emscripten links directly.
#include <GLES3/gl3.h>
