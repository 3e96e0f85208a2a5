#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <unordered_map>

#include "platform/engine/ui/UiDrawList.h"

namespace eng {

// DejaVu Sans, regular and bold, rasterised by FreeType glyph by glyph at
// the exact pixel size a text needs, into one atlas texture (white, coverage
// in alpha). Sizes follow the window's scale, so text stays sharp at any size.
// A font file may come from anywhere on the system, so it is read through
// FreeType, which is made for fonts it cannot trust, and tried on every
// printable letter before it is taken.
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

    // Loads both faces; false, with one warning line naming the file and the
    // fault, when a file is missing or damaged, and the faces loaded before
    // are kept. Without any, texts lay out with empty glyphs.
    bool load(const std::filesystem::path& regular, const std::filesystem::path& bold);
    // The same from bytes already read; `names` name them in the warning.
    bool loadBytes(std::string regular, std::string bold, const std::array<std::string, 2>& names);
    bool loaded() const;

    Glyph glyph(char32_t codepoint, int pixelSize, bool bold);
    Metrics metrics(int pixelSize, bool bold) const;
    float kerning(char32_t left, char32_t right, int pixelSize, bool bold) const;

    const UiTexture& atlas() const { return atlas_; }

    // Font files are a few megabytes; more is not a font to read whole.
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

private:
    struct Library;
    struct Face;
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };

    Glyph rasterise(char32_t codepoint, int pixelSize, bool bold);
    bool place(int width, int height, int& x, int& y);
    void clearAtlas();

    std::unique_ptr<Face> openFace(std::string data, std::string& problem) const;
    // Takes both faces, or neither (with a warning naming the faulty one).
    bool adopt(std::string (&data)[2], const std::array<std::string, 2>& names);

    std::unique_ptr<Library> library_; // outlives the faces made with it
    std::unique_ptr<Face> faces_[2];
    std::unordered_map<std::uint64_t, Glyph> cache_;
    // Kerning in font units by face and pair: the interface asks for every
    // pair of every text of every frame.
    mutable std::unordered_map<std::uint64_t, int> kerningCache_;
    std::vector<Shelf> shelves_;
    UiTexture atlas_;
};

} // namespace eng
