#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// The game's own font, damaged in the ways fonts found on a system have
// been: a table that claims to lie past the end, a glyph index of random
// offsets, a file cut short, and no bytes at all.
namespace testing_support {

struct DamagedFont {
    const char* what;
    std::string bytes;
};

inline std::string fontBytes(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::uint32_t bigEndian(const std::string& b, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) {
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    }
    return v;
}

// The directory record of a table ("cmap"): where its offset and length are written.
inline std::size_t tableRecord(const std::string& font, const char* tag)
{
    const std::uint32_t tables = bigEndian(font, 4, 2);
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = 12 + 16 * i;
        if (font.compare(record, 4, tag) == 0) {
            return record;
        }
    }
    return 0;
}

inline std::string withTableAt(std::string font, const char* tag, std::uint32_t offset)
{
    const std::size_t record = tableRecord(font, tag);
    for (int i = 0; i < 4; ++i) {
        font[record + 8 + static_cast<std::size_t>(i)] = static_cast<char>(offset >> (24 - 8 * i));
    }
    return font;
}

inline std::string withRandomLoca(std::string font, std::uint32_t seed)
{
    const std::size_t record = tableRecord(font, "loca");
    const std::uint32_t offset = bigEndian(font, record + 8, 4), length = bigEndian(font, record + 12, 4);
    std::mt19937 random(seed);
    for (std::uint32_t i = 0; i < length; ++i) {
        font[offset + i] = static_cast<char>(random() & 0xff);
    }
    return font;
}

inline std::vector<DamagedFont> damagedFonts(const std::string& file)
{
    const std::string sound = fontBytes(file);
    return {
        {"a cmap offset past the end", withTableAt(sound, "cmap", 0x7FFFFFF0u)},
        {"a GPOS offset past the end", withTableAt(sound, "GPOS", 0x7FFFFFF0u)},
        {"random loca", withRandomLoca(sound, 1234)},
        {"truncated to half", sound.substr(0, sound.size() / 2)},
        {"zero bytes", std::string()},
    };
}

} // namespace testing_support
