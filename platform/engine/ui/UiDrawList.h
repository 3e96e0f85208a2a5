#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/ui/Gui.h"
#include "platform/engine/core/Math.h"

namespace eng {

// A picture the interface draws from: the font atlas, a procedural image.
// `version` goes up whenever the pixels change, so a renderer knows to upload.
struct UiTexture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4 bytes, rows top to bottom
    int version = 0;
};

// A turn (and shift) of the interface's window pixels, for rotated widgets:
// a point p goes to (a p.x + c p.y + tx, b p.x + d p.y + ty).
struct UiAffine {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    bool isIdentity() const { return a == 1.0f && b == 0.0f && c == 0.0f && d == 1.0f && tx == 0.0f && ty == 0.0f; }
    // This turn after `first`.
    UiAffine after(const UiAffine& first) const;
    // A turn by `degrees` counter-clockwise on screen about `centre`.
    static UiAffine rotation(float degrees, const Vec2& centre);
};

// One textured, tinted rectangle of the interface, in window pixels with the
// origin at the top left, turned by `transform` when it is not the identity.
// Texture 0 means a plain colour.
struct UiQuad {
    Rect rect;
    Color color;
    int texture = 0;
    Vec2 uv0{0.0f, 0.0f};
    Vec2 uv1{1.0f, 1.0f};
    UiAffine transform{};
    // Where a round picture's pixels lie (see PictureInfo::disc); the outer
    // radius 0 covers the whole quad.
    Vec2 disc{0.0f, 0.0f};

    // The corners top left, bottom left, bottom right, top right, turned.
    std::array<Vec2, 4> corners() const;
};

// What the interface wants on screen this frame, back to front. The widget
// system fills it; the renderer draws it over the 3D view.
struct UiDrawList {
    int windowWidth = 1280;
    int windowHeight = 720;
    // The 3D view's share of the window's resolution; the interface is drawn
    // over it at the full resolution, so it stays sharp.
    float renderScale = 1.0f;
    std::vector<UiQuad> quads;
    std::map<int, UiTexture> textures;

    void clearQuads() { quads.clear(); }
};

} // namespace eng
