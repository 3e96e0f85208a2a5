#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/Gui.h"
#include "platform/engine/Math.h"

namespace eng {

// A picture the interface draws from: the font atlas, a procedural image.
// `version` goes up whenever the pixels change, so a renderer knows to upload.
struct UiTexture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4 bytes, rows top to bottom
    int version = 0;
};

// One textured, tinted rectangle of the interface, in window pixels with the
// origin at the top left. Texture 0 means a plain colour.
struct UiQuad {
    Rect rect;
    Color color;
    int texture = 0;
    Vec2 uv0{0.0f, 0.0f};
    Vec2 uv1{1.0f, 1.0f};
};

// What the interface wants on screen this frame, back to front. The widget
// system fills it; the renderer draws it over the 3D view.
struct UiDrawList {
    int windowWidth = 1280;
    int windowHeight = 720;
    std::vector<UiQuad> quads;
    std::map<int, UiTexture> textures;

    void clearQuads() { quads.clear(); }
};

} // namespace eng
