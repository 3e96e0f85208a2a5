#include "platform/engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include <fmt/format.h>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "platform/engine/core/Log.h"

namespace eng {

namespace {

constexpr int kPadding = 1;
constexpr int kMaxPixelSize = 512;

std::uint64_t key(char32_t codepoint, int pixelSize, bool bold)
{
    return (static_cast<std::uint64_t>(bold) << 63) | (static_cast<std::uint64_t>(pixelSize) << 32) |
           static_cast<std::uint64_t>(codepoint);
}

} // namespace

struct Font::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

Font::Font() { clearAtlas(); }

Font::~Font() = default;

bool Font::load(const std::filesystem::path& regular, const std::filesystem::path& bold)
{
    const std::filesystem::path files[2] = {regular, bold};
    for (int i = 0; i < 2; ++i) {
        auto face = std::make_unique<Face>();
        std::ifstream in(files[i], std::ios::binary);
        face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const int offset = face->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
            Log::error(fmt::format("the interface font '{}' is missing or damaged; texts stay empty",
                                   files[i].string()));
            faces_[0].reset();
            faces_[1].reset();
            return false;
        }
        faces_[i] = std::move(face);
    }
    kerningCache_.clear();
    if (!cache_.empty()) {
        cache_.clear();
        clearAtlas();
    }
    return true;
}

bool Font::loaded() const { return faces_[0] && faces_[1]; }

void Font::clearAtlas()
{
    atlas_.width = atlas_.height = kAtlasSize;
    atlas_.rgba.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize * 4, 0);
    // White everywhere, so filtered edges never pick up a dark fringe.
    for (std::size_t i = 0; i < atlas_.rgba.size(); i += 4) {
        atlas_.rgba[i] = atlas_.rgba[i + 1] = atlas_.rgba[i + 2] = 255;
    }
    ++atlas_.version;
    shelves_.clear();
}

Font::Metrics Font::metrics(int pixelSize, bool bold) const
{
    const Face* face = faces_[bold ? 1 : 0].get();
    if (!face) {
        const float px = static_cast<float>(pixelSize);
        return {px * 0.8f, -px * 0.2f, 0.0f};
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForMappingEmToPixels(&face->info, static_cast<float>(pixelSize));
    return {ascent * scale, descent * scale, gap * scale};
}

float Font::kerning(char32_t left, char32_t right, int pixelSize, bool bold) const
{
    const Face* face = faces_[bold ? 1 : 0].get();
    if (!face) {
        return 0.0f;
    }
    const float scale = stbtt_ScaleForMappingEmToPixels(&face->info, static_cast<float>(pixelSize));
    const std::uint64_t k = (static_cast<std::uint64_t>(bold) << 63) |
                            (static_cast<std::uint64_t>(left & 0x7fffffffu) << 32) | static_cast<std::uint64_t>(right);
    auto it = kerningCache_.find(k);
    if (it == kerningCache_.end()) {
        it = kerningCache_
                 .emplace(k, stbtt_GetCodepointKernAdvance(&face->info, static_cast<int>(left), static_cast<int>(right)))
                 .first;
    }
    return scale * static_cast<float>(it->second);
}

Font::Glyph Font::glyph(char32_t codepoint, int pixelSize, bool bold)
{
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const auto k = key(codepoint, pixelSize, bold);
    if (auto it = cache_.find(k); it != cache_.end()) {
        return it->second;
    }
    Glyph g = rasterise(codepoint, pixelSize, bold);
    cache_.emplace(k, g);
    return g;
}

bool Font::place(int width, int height, int& x, int& y)
{
    for (Shelf& s : shelves_) {
        if (height <= s.height && s.x + width <= kAtlasSize) {
            x = s.x;
            y = s.y;
            s.x += width;
            return true;
        }
    }
    const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    if (top + height > kAtlasSize || width > kAtlasSize) {
        return false;
    }
    shelves_.push_back(Shelf{top, height, width});
    x = 0;
    y = top;
    return true;
}

Font::Glyph Font::rasterise(char32_t codepoint, int pixelSize, bool bold)
{
    Glyph g;
    Face* face = faces_[bold ? 1 : 0].get();
    if (!face) {
        g.advance = static_cast<float>(pixelSize) * 0.5f;
        return g;
    }
    const float scale = stbtt_ScaleForMappingEmToPixels(&face->info, static_cast<float>(pixelSize));
    int advance = 0, bearing = 0;
    const int cp = static_cast<int>(codepoint);
    stbtt_GetCodepointHMetrics(&face->info, cp, &advance, &bearing);
    g.advance = advance * scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&face->info, cp, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) {
        return g;
    }
    int ax = 0, ay = 0;
    if (!place(w + 2 * kPadding, h + 2 * kPadding, ax, ay)) {
        // Full: start a fresh atlas. Glyphs already laid out this frame may
        // show wrong for one frame; the next frame asks again.
        cache_.clear();
        clearAtlas();
        if (!place(w + 2 * kPadding, h + 2 * kPadding, ax, ay)) {
            return g;
        }
    }
    std::vector<unsigned char> coverage(static_cast<std::size_t>(w) * h);
    stbtt_MakeCodepointBitmap(&face->info, coverage.data(), w, h, w, scale, scale, cp);
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const std::size_t at =
                (static_cast<std::size_t>(ay + kPadding + row) * kAtlasSize + (ax + kPadding + col)) * 4;
            atlas_.rgba[at + 3] = coverage[static_cast<std::size_t>(row) * w + col];
        }
    }
    ++atlas_.version;
    const float inv = 1.0f / static_cast<float>(kAtlasSize);
    g.x0 = static_cast<float>(x0);
    g.y0 = static_cast<float>(y0);
    g.x1 = static_cast<float>(x1);
    g.y1 = static_cast<float>(y1);
    g.uv0 = Vec2(static_cast<float>(ax + kPadding) * inv, static_cast<float>(ay + kPadding) * inv);
    g.uv1 = Vec2(static_cast<float>(ax + kPadding + w) * inv, static_cast<float>(ay + kPadding + h) * inv);
    g.visible = true;
    return g;
}

} // namespace eng
