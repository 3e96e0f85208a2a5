#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace eng {

// Writes RGBA pictures (top row first) as PNG files.
class PngWriter {
public:
    // False, with an error line, when the picture is empty or the file cannot be written.
    static bool write(const std::filesystem::path& file, int width, int height,
                      const std::vector<std::uint8_t>& rgba);
};

} // namespace eng
