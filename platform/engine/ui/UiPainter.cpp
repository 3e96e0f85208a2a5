/*
 * Builds one pass of interface quads: rectangles, pictures and glyphs all end in quad(), which
 * appends to the list given to begin() and stamps it with the transform in force. Pictures wait in
 * pictures_ until end() hands them over, while loaded_ keeps their ids for later passes. Text
 * takes its lines from a TextLayout and places them glyph by glyph. Drawing needs begin() first
 * and must stop at end(), because list_ is null outside that span.
 */
#include "platform/engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/ui/FontFiles.h"
#include "platform/engine/ui/PictureRegistry.h"

namespace eng {

void UiPainter::loadFonts(const std::filesystem::path& ownFolder) { FontFiles::loadInto(font_, ownFolder); }

void UiPainter::begin(UiDrawList& list)
{
    list_ = &list;
    list_->clearQuads();
}

void UiPainter::end()
{
    UiTexture& atlas = list_->textures[kFontTexture];
    if (atlas.version != font_.atlas().version) {
        atlas = font_.atlas();
    }
    for (auto& [id, texture] : pictures_) {
        // The pixels move to this list for good: load() finds the name in loaded_ next time and
        // does not paint it again.
        list_->textures[id] = std::move(texture);
    }
    pictures_.clear();
    list_ = nullptr;
}

void UiPainter::quad(const Rect& r, const Color& colour, int texture, Vec2 uv0, Vec2 uv1, Vec2 disc)
{
    // sliced() and picture() count on this to drop pieces that come out with no width or height.
    if (r.width <= 0.0f || r.height <= 0.0f || colour.a <= 0.0f) {
        return;
    }
    list_->quads.push_back(UiQuad{r, colour, texture, uv0, uv1, transform_, disc});
}

void UiPainter::rect(const Rect& r, const Color& colour) { quad(r, colour, 0, {0, 0}, {1, 1}); }

const UiPainter::Loaded* UiPainter::load(std::string_view name)
{
    if (auto it = loaded_.find(name); it != loaded_.end()) {
        return &it->second;
    }
    const PictureRegistry& registry = PictureRegistry::instance();
    const PictureInfo* info = registry.find(name);
    if (!info) {
        return nullptr;
    }
    const int id = nextTexture_++;
    pictures_[id] = registry.paint(name);
    // Map nodes stay put, so the returned pointer survives later insertions.
    return &loaded_.emplace(std::string(name), Loaded{id, *info}).first->second;
}

void UiPainter::picture(const Rect& r, std::string_view name, const Color& colour, float fill, bool preserveAspect)
{
    const Loaded* pic = name.empty() ? nullptr : load(name);
    fill = std::clamp(fill, 0.0f, 1.0f);
    Rect area = r;
    if (pic && preserveAspect) {
        const float aspect = static_cast<float>(pic->info.width) / static_cast<float>(pic->info.height);
        // The largest fit inside r: a square picture in a 200 by 100 rect gets w = min(200, 100) =
        // 100, and so starts 50 pixels in.
        const float w = std::min(r.width, r.height * aspect), h = w / aspect;
        area = Rect{r.x + (r.width - w) / 2.0f, r.y + (r.height - h) / 2.0f, w, h};
        if (pic->info.pad) {
            const Color pad{pic->info.pad->r * colour.r, pic->info.pad->g * colour.g, pic->info.pad->b * colour.b,
                            pic->info.pad->a * colour.a};
            // The side strips take the full height and the other two only the picture's width, so
            // a translucent pad does not overlap itself.
            rect(Rect{r.x, r.y, area.x - r.x, r.height}, pad);
            rect(Rect{area.x + area.width, r.y, r.x + r.width - area.x - area.width, r.height}, pad);
            rect(Rect{area.x, r.y, area.width, area.y - r.y}, pad);
            rect(Rect{area.x, area.y + area.height, area.width, r.y + r.height - area.y - area.height}, pad);
        }
    }
    // A partial fill cuts the picture instead of squeezing it: at 0.25 a 200 pixel area becomes 50
    // wide and shows u from 0 to 0.25. This case comes before slicing, so a sliced picture is one
    // plain quad until it is full.
    if (fill < 1.0f) {
        area.width *= fill;
        quad(area, colour, pic ? pic->id : 0, {0, 0}, {fill, 1});
    } else if (pic && pic->info.slice > 0.0f) {
        sliced(area, *pic, colour);
    } else {
        quad(area, colour, pic ? pic->id : 0, {0, 0}, {1, 1}, pic ? pic->info.disc : Vec2{});
    }
}

void UiPainter::coverPicture(const Rect& r, std::string_view name, const Color& colour)
{
    const Loaded* pic = name.empty() ? nullptr : load(name);
    if (!pic || r.width <= 0.0f || r.height <= 0.0f) {
        picture(r, name, colour);
        return;
    }
    const float picture = static_cast<float>(pic->info.width) / static_cast<float>(pic->info.height);
    const float area = r.width / r.height;
    // The share of the picture's width (or height) that shows.
    const float shownX = std::min(1.0f, area / picture), shownY = std::min(1.0f, picture / area);
    // For a 1600 by 900 picture on a square rect, shownX is 0.5625, so u runs from 0.21875 to
    // 0.78125 and v shows whole.
    const Vec2 uv0{(1.0f - shownX) / 2.0f, (1.0f - shownY) / 2.0f};
    quad(r, colour, pic->id, uv0, {uv0.x + shownX, uv0.y + shownY});
}

// Nine pieces: corners keep their shape, edges and middle stretch.
void UiPainter::sliced(const Rect& r, const Loaded& pic, const Color& colour)
{
    const float s = pic.info.slice;
    // Capped at half the rect so that opposite corners cannot overlap: height 64 and slice 0.25
    // give 16 pixels, but only 10 in a rect 20 high.
    const float border = std::min({static_cast<float>(pic.info.height) * s, r.width / 2.0f, r.height / 2.0f});
    const float xs[4] = {r.x, r.x + border, r.x + r.width - border, r.x + r.width};
    const float ys[4] = {r.y, r.y + border, r.y + r.height - border, r.y + r.height};
    const float us[4] = {0.0f, s, 1.0f - s, 1.0f};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            quad(Rect{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]}, colour, pic.id,
                 {us[col], us[row]}, {us[col + 1], us[row + 1]});
        }
    }
}

float UiPainter::textWidth(std::string_view utf8, int pixelSize, bool bold)
{
    // No line exceeds an infinite width, so only newlines break the text, and the first line is
    // the one measured.
    scratch_.update(font_, utf8, pixelSize, bold, std::numeric_limits<float>::infinity());
    return scratch_.lines().empty() ? 0.0f : scratch_.lines().front().width;
}

void UiPainter::text(const Rect& r, std::string_view utf8, int pixelSize, const Color& colour, Align align,
                     bool bold)
{
    text(r, scratch_, utf8, pixelSize, colour, align, bold);
}

void UiPainter::text(const Rect& r, TextLayout& layout, std::string_view utf8, int pixelSize, const Color& colour,
                     Align align, bool bold)
{
    if (pixelSize <= 0 || utf8.empty()) {
        return;
    }
    layout.update(font_, utf8, pixelSize, bold, r.width);
    const Font::Metrics m = font_.metrics(pixelSize, bold);
    const float lineHeight = m.lineHeight();
    // Two lines of 30 in a rect 100 high leave 20 above the first; text taller than the rect
    // sticks out equally at both ends.
    float baseline = r.y + (r.height - lineHeight * static_cast<float>(layout.lines().size())) / 2.0f + m.ascent;
    for (const TextLayout::Line& l : layout.lines()) {
        const std::u32string_view line = layout.line(l);
        const float w = l.width;
        float pen = align == Align::Left ? r.x : align == Align::Right ? r.x + r.width - w : r.x + (r.width - w) / 2.0f;
        pen = std::round(pen);
        const float base = std::round(baseline);
        for (std::size_t i = 0; i < line.size(); ++i) {
            const Font::Glyph g = font_.glyph(line[i], pixelSize, bold);
            if (g.visible) {
                // Only the drawn position is rounded; pen keeps its fraction, so rounding errors
                // do not add up along the line.
                quad(Rect{std::round(pen + g.x0), base + g.y0, g.x1 - g.x0, g.y1 - g.y0}, colour, kFontTexture, g.uv0,
                     g.uv1);
            }
            pen += g.advance;
            if (i + 1 < line.size()) {
                pen += font_.kerning(line[i], line[i + 1], pixelSize, bold);
            }
        }
        baseline += lineHeight;
    }
}

} // namespace eng
