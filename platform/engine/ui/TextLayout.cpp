#include "platform/engine/ui/TextLayout.h"

#include "platform/engine/ui/Font.h"

namespace eng {

bool TextLayout::update(Font& font, std::string_view utf8, int pixelSize, bool bold, float width)
{
    if (built_ && pixelSize == pixelSize_ && bold == bold_ && width == width_ && utf8 == text_) {
        return false;
    }
    text_.assign(utf8);
    pixelSize_ = pixelSize;
    bold_ = bold;
    width_ = width;
    built_ = true;
    ++builds_;
    decode(utf8);
    lines_.clear();
    // Break at newlines, then wrap each paragraph at spaces.
    std::size_t start = 0;
    for (std::size_t i = 0; i <= codes_.size(); ++i) {
        if (i == codes_.size() || codes_[i] == U'\n') {
            wrap(font, start, i);
            start = i + 1;
        }
    }
    return true;
}

// UTF-8 to code points; a broken sequence shows as U+FFFD instead of cutting the text.
void TextLayout::decode(std::string_view s)
{
    codes_.clear();
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
            codes_.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            ok = ok && (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok || cp != U'\r') {
            codes_.push_back(ok ? cp : 0xFFFD);
        }
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
}

// Words join their line while it fits the width; a word longer than the
// width stays whole on a line of its own. A line never begins with the
// space it was wrapped at.
void TextLayout::wrap(Font& font, std::size_t begin, std::size_t end)
{
    std::size_t lineBegin = begin, lineEnd = begin;
    for (std::size_t word = begin; word <= end;) {
        std::size_t wordEnd = word;
        while (wordEnd < end && codes_[wordEnd] != U' ') {
            ++wordEnd;
        }
        if (lineEnd == lineBegin) {
            lineBegin = word;
        } else if (measure(font, lineBegin, wordEnd) > width_) {
            lines_.push_back({lineBegin, lineEnd, measure(font, lineBegin, lineEnd)});
            lineBegin = word;
        }
        lineEnd = wordEnd;
        word = wordEnd + 1;
    }
    lines_.push_back({lineBegin, lineEnd, measure(font, lineBegin, lineEnd)});
}

float TextLayout::measure(Font& font, std::size_t begin, std::size_t end) const
{
    float w = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
        w += font.glyph(codes_[i], pixelSize_, bold_).advance;
        if (i + 1 < end) {
            w += font.kerning(codes_[i], codes_[i + 1], pixelSize_, bold_);
        }
    }
    return w;
}

} // namespace eng
