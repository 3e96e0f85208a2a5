#include "platform/engine/render/PngWriter.h"

#include <fmt/format.h>

// The one place the PNG writer's code is compiled.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include "platform/engine/core/Log.h"

namespace eng {

bool PngWriter::write(const std::filesystem::path& file, int width, int height,
                      const std::vector<std::uint8_t>& rgba)
{
    const auto expected = static_cast<std::size_t>(width > 0 ? width : 0) * static_cast<std::size_t>(height > 0 ? height : 0) * 4;
    if (expected == 0 || rgba.size() != expected) {
        Log::error(fmt::format("No picture to write to {}", file.string()));
        return false;
    }
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::error(fmt::format("Could not write the screenshot {}", file.string()));
        return false;
    }
    return true;
}

} // namespace eng
