/*
 * Draws letters of a regular and a bold face into one shared atlas with FreeType, and gives the
 * metrics and kerning needed to lay text out. Both faces must pass their checks before either
 * replaces the current pair. A glyph is then looked up in the cache; on a miss its outline is
 * loaded, rendered, given a place on a shelf and copied into the atlas. Cached glyphs, shelves and
 * atlas pixels describe each other, so they are cleared together, and a change to the pixels
 * raises the atlas version.
 */
#include "platform/engine/ui/Font.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <fmt/format.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include "platform/engine/core/Log.h"
#include "platform/engine/storage/WholeFile.h"

namespace eng {

namespace {

// Transparent pixels left on each side of a glyph, so texture filtering at its edge does not pick
// up a neighbour.
constexpr int kPadding = 1;
constexpr int kMaxPixelSize = 512;
// The size the letters are tried at when a face is opened.
constexpr int kTrialPixelSize = 32;
// Outlines only: a hinted or bitmap glyph would differ from size to size.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

std::uint64_t key(char32_t codepoint, int pixelSize, bool bold)
{
    // Weight in bit 63, size from bit 32, codepoint in the low 32 bits. The caller clamps the size
    // first, so the parts cannot overlap: a regular 'A' (0x41) at 32 pixels gives 0x2000000041.
    return (static_cast<std::uint64_t>(bold) << 63) | (static_cast<std::uint64_t>(pixelSize) << 32) |
           static_cast<std::uint64_t>(codepoint);
}

// A glyph whose outline reaches far past its em square is not one of a
// sound font: it would make a bitmap of any size. Pixels, 26.6 fixed point.
bool outlineFits(const FT_Outline& outline, int pixelSize)
{
    FT_BBox box{};
    FT_Outline_Get_CBox(&outline, &box);
    // Four em squares in each direction, in 64ths of a pixel: at size 32 that is 32 * 4 * 64 =
    // 8192, or 128 pixels.
    const FT_Pos limit = static_cast<FT_Pos>(pixelSize) * 4 * 64;
    return box.xMin > -limit && box.yMin > -limit && box.xMax < limit && box.yMax < limit;
}

// The caller must have checked that the bytes lie inside the data. The unsigned cast stops bytes
// of 0x80 and above from sign-extending over the ones already read; 0x01 0x02 gives 258.
std::uint32_t bigEndian(const std::string& data, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) {
        v = (v << 8) | static_cast<unsigned char>(data[at + static_cast<std::size_t>(i)]);
    }
    return v;
}

// FreeType reads past a table that lies beyond the file's end by leaving
// it out, and makes up what it can without it: the font would then draw
// with whatever is left, and nobody would learn that it is damaged.
std::string directoryProblem(const std::string& data)
{
    constexpr std::size_t kHeader = 12, kRecord = 16;
    if (data.size() < kHeader) {
        return "it is too short to be a font";
    }
    if (data.compare(0, 4, "ttcf") == 0) {
        return {}; // a collection: FreeType checks the face it opens
    }
    const std::size_t tables = bigEndian(data, 4, 2);
    // Comes before the loop so that each record read there is inside the data. Ten tables need 12
    // + 10 * 16 = 172 bytes.
    if (kHeader + tables * kRecord > data.size()) {
        return "its table directory runs past its end";
    }
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = kHeader + i * kRecord;
        // Kept in 64 bits, because two 32-bit values could wrap when added and pass the check
        // below.
        const std::uint64_t offset = bigEndian(data, record + 8, 4), length = bigEndian(data, record + 12, 4);
        if (offset + length > data.size()) {
            return fmt::format("its table '{}' lies past its end", data.substr(record, 4));
        }
    }
    return {};
}

} // namespace

// The library pointer stays null when FreeType fails to start, which openFace reports. Faces must
// be closed before this goes, as FT_Done_FreeType destroys those still open.
struct Font::Library {
    FT_Library library = nullptr;
    Library() { FT_Init_FreeType(&library); }
    ~Library()
    {
        if (library) {
            FT_Done_FreeType(library);
        }
    }
};

// Owns a face together with the bytes it reads. The destructor body closes the face before the
// data member is freed.
struct Font::Face {
    std::string data; // FreeType reads from it for as long as the face lives
    FT_Face face = nullptr;
    float unitsPerEm = 1.0f;
    ~Face()
    {
        if (face) {
            FT_Done_Face(face);
        }
    }
    // Pixels per font unit: at 24 pixels with 2048 units to the em, 1024 units become 12 pixels.
    float scale(int pixelSize) const { return static_cast<float>(pixelSize) / unitsPerEm; }
    // The outline of a codepoint at a pixel size, in the face's glyph slot; false when it cannot be read.
    bool loadOutline(char32_t codepoint, int pixelSize) const
    {
        // The face has a single glyph slot, so the outline lasts only until the next load on the
        // same face.
        return FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) == 0 &&
               FT_Load_Char(face, codepoint, kLoadFlags) == 0 && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
    }
};

Font::Font() : library_(std::make_unique<Library>()) { clearAtlas(); }

Font::~Font() = default;

// Opened, and every printable ASCII letter read and drawn once: a font that
// fails at any of them would fail in the middle of a screen.
std::unique_ptr<Font::Face> Font::openFace(std::string data, std::string& problem) const
{
    auto face = std::make_unique<Face>();
    // Moved into its final home before FreeType is given a pointer to it; a later move of the
    // string could change the address.
    face->data = std::move(data);
    if (!library_->library) {
        problem = "FreeType could not start";
        return nullptr;
    }
    if (problem = directoryProblem(face->data); !problem.empty()) {
        return nullptr;
    }
    const auto* bytes = reinterpret_cast<const FT_Byte*>(face->data.data());
    if (FT_Error e = FT_New_Memory_Face(library_->library, bytes, static_cast<FT_Long>(face->data.size()), 0,
                                        &face->face);
        e != 0) {
        // Leaves the destructor nothing to close.
        face->face = nullptr;
        problem = fmt::format("it is not a font FreeType can read (error {})", e);
        return nullptr;
    }
    FT_Face f = face->face;
    if (!FT_IS_SCALABLE(f) || f->units_per_EM == 0 || FT_Select_Charmap(f, FT_ENCODING_UNICODE) != 0) {
        problem = "it has no scalable outlines with a Unicode map";
        return nullptr;
    }
    face->unitsPerEm = static_cast<float>(f->units_per_EM);
    // Starts after the space, which has no contours and would fail the test below.
    for (char32_t c = U'!'; c <= U'~'; ++c) {
        // The index is checked first, because a codepoint the font lacks would otherwise load its
        // missing-glyph shape and seem to pass.
        const bool drawn = FT_Get_Char_Index(f, c) != 0 && face->loadOutline(c, kTrialPixelSize) &&
                           f->glyph->outline.n_contours > 0 && outlineFits(f->glyph->outline, kTrialPixelSize) &&
                           FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) == 0;
        if (!drawn) {
            problem = fmt::format("its letter '{}' cannot be drawn", static_cast<char>(c));
            return nullptr;
        }
    }
    return face;
}

bool Font::load(const std::filesystem::path& regular, const std::filesystem::path& bold)
{
    std::string data[2];
    const std::filesystem::path files[2] = {regular, bold};
    for (int i = 0; i < 2; ++i) {
        WholeFileRead read = WholeFile::read(files[i], kMaxFileBytes, WholeFile::Links::Follow);
        if (!read.bytes) {
            Log::warning(fmt::format("the interface font '{}' cannot be read: {}", files[i].string(),
                                     read.problem.empty() ? "it is not there" : read.problem));
            // Nothing has been replaced yet, so fonts loaded earlier stay in use.
            return false;
        }
        data[i] = std::move(*read.bytes);
    }
    return adopt(data, {files[0].string(), files[1].string()});
}

bool Font::loadBytes(std::string regular, std::string bold, const std::array<std::string, 2>& names)
{
    std::string data[2] = {std::move(regular), std::move(bold)};
    return adopt(data, names);
}

bool Font::adopt(std::string (&data)[2], const std::array<std::string, 2>& names)
{
    // Both are opened here before either member changes, so a damaged bold file cannot leave a new
    // regular face paired with an old bold one.
    std::unique_ptr<Face> faces[2];
    for (int i = 0; i < 2; ++i) {
        std::string problem;
        faces[i] = openFace(std::move(data[i]), problem);
        if (!faces[i]) {
            Log::warning(fmt::format("the interface font '{}' is damaged: {}", names[i], problem));
            return false;
        }
    }
    // Assigning closes the old faces. Kerning, glyphs and atlas pixels all came from them, so they
    // must go too.
    faces_[0] = std::move(faces[0]);
    faces_[1] = std::move(faces[1]);
    kerningCache_.clear();
    cache_.clear();
    clearAtlas();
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
        // Without a face, text still gets a line height: at 20 pixels, 16 above the baseline and 4
        // below.
        const float px = static_cast<float>(pixelSize);
        return {px * 0.8f, -px * 0.2f, 0.0f};
    }
    const float scale = face->scale(pixelSize);
    const FT_Face f = face->face;
    // The descender is negative, so subtracting it adds the depth below the baseline. With height
    // 2500, ascender 1900 and descender -500 the gap is 100 units; a font whose height is smaller
    // than its letters gets zero.
    const float gap = static_cast<float>(f->height - (f->ascender - f->descender));
    return {f->ascender * scale, f->descender * scale, std::max(gap, 0.0f) * scale};
}

float Font::kerning(char32_t left, char32_t right, int pixelSize, bool bold) const
{
    const Face* face = faces_[bold ? 1 : 0].get();
    if (!face) {
        return 0.0f;
    }
    // The left codepoint is masked to 31 bits to keep bit 63 for the weight. The size is not in
    // the key, because the cached value is in font units and serves them all.
    const std::uint64_t k = (static_cast<std::uint64_t>(bold) << 63) |
                            (static_cast<std::uint64_t>(left & 0x7fffffffu) << 32) | static_cast<std::uint64_t>(right);
    auto it = kerningCache_.find(k);
    if (it == kerningCache_.end()) {
        FT_Vector v{};
        const FT_Face f = face->face;
        const bool kerned = FT_HAS_KERNING(f) && FT_Get_Kerning(f, FT_Get_Char_Index(f, left),
                                                                FT_Get_Char_Index(f, right), FT_KERNING_UNSCALED,
                                                                &v) == 0;
        // Pairs without kerning are stored as zero, so they are not asked for again.
        it = kerningCache_.emplace(k, kerned ? static_cast<int>(v.x) : 0).first;
    }
    return face->scale(pixelSize) * static_cast<float>(it->second);
}

Font::Glyph Font::glyph(char32_t codepoint, int pixelSize, bool bold)
{
    // Clamped before the key is made, so sizes 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const auto k = key(codepoint, pixelSize, bold);
    if (auto it = cache_.find(k); it != cache_.end()) {
        return it->second;
    }
    // May empty the cache to start a fresh atlas, so the new glyph is inserted only afterwards.
    Glyph g = rasterise(codepoint, pixelSize, bold);
    cache_.emplace(k, g);
    return g;
}

// Takes the first shelf that is tall enough and has room to the right, else opens a new one below
// the last. A shelf keeps the height of the glyph that opened it: after one of 20, a glyph of 12
// can share it, while one of 25 starts a shelf at y 20. On failure the shelves and the outputs are
// left untouched.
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
    const FT_Face f = face->face;
    const FT_UInt index = FT_Get_Char_Index(f, codepoint);
    FT_Fixed advance = 0;
    // Read in font units and scaled here, so it is not rounded to whole pixels. It is set before
    // the drawing steps, so a glyph that cannot be drawn still moves the text along.
    if (FT_Get_Advance(f, index, FT_LOAD_NO_SCALE, &advance) == 0) {
        g.advance = static_cast<float>(advance) * face->scale(pixelSize);
    }
    // The order matters: the outline's reach is checked before rendering, which would allocate a
    // bitmap to match it.
    if (!face->loadOutline(codepoint, pixelSize) || !outlineFits(f->glyph->outline, pixelSize) ||
        FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return g;
    }
    const FT_Bitmap& bitmap = f->glyph->bitmap;
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    // A space ends here, with its advance but nothing visible. The pitch test also rules out
    // negative pitches, where rows run upwards.
    if (w <= 0 || h <= 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.pitch < w) {
        return g;
    }
    int ax = 0, ay = 0;
    if (!place(w + 2 * kPadding, h + 2 * kPadding, ax, ay)) {
        // Full: start a fresh atlas. Glyphs already laid out this frame may
        // show wrong for one frame; the next frame asks again.
        cache_.clear();
        clearAtlas();
        // Fails only when the padded glyph is larger than the whole empty atlas.
        if (!place(w + 2 * kPadding, h + 2 * kPadding, ax, ay)) {
            return g;
        }
    }
    for (int row = 0; row < h; ++row) {
        const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        for (int col = 0; col < w; ++col) {
            const std::size_t at =
                (static_cast<std::size_t>(ay + kPadding + row) * kAtlasSize + (ax + kPadding + col)) * 4;
            // Only alpha is written, so the colour stays white and coverage alone shapes the
            // letter.
            atlas_.rgba[at + 3] = source[col];
        }
    }
    ++atlas_.version;
    const float inv = 1.0f / static_cast<float>(kAtlasSize);
    g.x0 = static_cast<float>(f->glyph->bitmap_left);
    // FreeType measures the bitmap's top upwards from the baseline, while y grows downwards here:
    // a top of 18 becomes -18.
    g.y0 = static_cast<float>(-f->glyph->bitmap_top);
    g.x1 = g.x0 + static_cast<float>(w);
    g.y1 = g.y0 + static_cast<float>(h);
    // The texture corners leave the padding out, matching the quad's size of w by h.
    g.uv0 = Vec2(static_cast<float>(ax + kPadding) * inv, static_cast<float>(ay + kPadding) * inv);
    g.uv1 = Vec2(static_cast<float>(ax + kPadding + w) * inv, static_cast<float>(ay + kPadding + h) * inv);
    g.visible = true;
    return g;
}

} // namespace eng
