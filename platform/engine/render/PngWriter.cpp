#include "platform/engine/render/PngWriter.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

// The one place the PNG writer's code is compiled.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include "platform/engine/core/Log.h"

namespace eng {

namespace {

// Empty once every byte is written and the file closed, else what failed.
std::string writeFile(const std::filesystem::path& file, const unsigned char* data, std::size_t size)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return std::strerror(errno);
    }
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            const std::string why = n < 0 ? std::strerror(errno) : "nothing more could be written";
            ::close(fd);
            return why;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) {
        return std::strerror(errno);
    }
    return {};
}

} // namespace

bool PngWriter::write(const std::filesystem::path& file, int width, int height,
                      const std::vector<std::uint8_t>& rgba)
{
    const auto expected = static_cast<std::size_t>(width > 0 ? width : 0) * static_cast<std::size_t>(height > 0 ? height : 0) * 4;
    if (expected == 0 || rgba.size() != expected) {
        Log::error(fmt::format("No picture to write to {}", file.string()));
        return false;
    }
    // Made in memory and written here, where every write and the close are
    // checked: a full disk must not leave an empty file reported as written.
    int size = 0;
    unsigned char* png = stbi_write_png_to_mem(rgba.data(), width * 4, width, height, 4, &size);
    if (!png) {
        Log::error(fmt::format("Could not write the screenshot {}: the picture could not be encoded", file.string()));
        return false;
    }
    const std::string problem = writeFile(file, png, static_cast<std::size_t>(size));
    STBIW_FREE(png);
    if (!problem.empty()) {
        Log::error(fmt::format("Could not write the screenshot {}: {}", file.string(), problem));
        return false;
    }
    return true;
}

} // namespace eng
