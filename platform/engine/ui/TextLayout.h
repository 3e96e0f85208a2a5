#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Font;

// A text decoded and wrapped at spaces to a width, kept until the text, the
// pixel size, the face or the width changes: a screen shows the same texts
// frame after frame, and decoding and wrapping them again each time cost
// most of the interface's heap traffic. A rebuild reuses the buffers, so a
// text that changes every frame (a clock) allocates only while it grows.
class TextLayout {
public:
    struct Line {
        std::size_t begin = 0, end = 0; // into codepoints()
        float width = 0.0f;             // pixels, kerning included
    };

    // Wraps `utf8` again if any of its inputs differ from the last call;
    // true when it did.
    bool update(Font& font, std::string_view utf8, int pixelSize, bool bold, float width);

    const std::vector<Line>& lines() const { return lines_; }
    std::u32string_view line(const Line& l) const { return std::u32string_view(codes_).substr(l.begin, l.end - l.begin); }
    // How many times the text was wrapped; for tests and measurements.
    long builds() const { return builds_; }

private:
    void decode(std::string_view utf8);
    void wrap(Font& font, std::size_t begin, std::size_t end);
    float measure(Font& font, std::size_t begin, std::size_t end) const;

    std::string text_;
    int pixelSize_ = 0;
    bool bold_ = false;
    float width_ = 0.0f;
    bool built_ = false;
    std::u32string codes_; // the text's code points, carriage returns left out
    std::vector<Line> lines_;
    long builds_ = 0;
};

} // namespace eng
