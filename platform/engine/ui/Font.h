#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>

#include "platform/engine/ui/UiDrawList.h"

namespace eng {

// DejaVu Sans, regular and bold, rasterised by stb_truetype glyph by glyph at
// the exact pixel size a text needs, into one atlas texture (white, coverage
// in alpha). Sizes follow the window's scale, so text stays sharp at any size.
class Font {
public:
    struct Glyph {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // box around the pen, pixels, y down
        Vec2 uv0{0.0f}, uv1{0.0f};
        float advance = 0;
        bool visible = false;
    };
    struct Metrics {
        float ascent = 0, descent = 0, lineGap = 0; // pixels; descent is negative
        float lineHeight() const { return ascent - descent + lineGap; }
    };

    static constexpr int kAtlasSize = 1024;

    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Loads both faces; false, with an error line, when a file is missing or
    // damaged. Without them texts lay out with empty glyphs.
    bool load(const std::filesystem::path& regular, const std::filesystem::path& bold);
    bool loaded() const;

    Glyph glyph(char32_t codepoint, int pixelSize, bool bold);
    Metrics metrics(int pixelSize, bool bold) const;
    float kerning(char32_t left, char32_t right, int pixelSize, bool bold) const;

    const UiTexture& atlas() const { return atlas_; }

private:
    struct Face;
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };

    Glyph rasterise(char32_t codepoint, int pixelSize, bool bold);
    bool place(int width, int height, int& x, int& y);
    void clearAtlas();

    std::unique_ptr<Face> faces_[2];
    std::unordered_map<std::uint64_t, Glyph> cache_;
    // Kerning in font units by face and pair: stb_truetype searches the
    // face's class tables on every ask, and the interface asks for every
    // pair of every text of every frame.
    mutable std::unordered_map<std::uint64_t, int> kerningCache_;
    std::vector<Shelf> shelves_;
    UiTexture atlas_;
};

} // namespace eng
