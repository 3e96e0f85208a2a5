#include "platform/engine/backend/os/FontLocator.h"

#include <system_error>

namespace eng {

namespace {

// Only the fallback: the game's own faces come with its scenes. A browser has
// no system fonts to read; under node the real file system shows through,
// with Debian's copies of the same faces.
std::filesystem::path face(const char* name)
{
    std::filesystem::path file = std::filesystem::path("/usr/share/fonts/truetype/dejavu") / name;
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) ? file : std::filesystem::path();
}

} // namespace

FontLocator::Faces FontLocator::find() { return {face("DejaVuSans.ttf"), face("DejaVuSans-Bold.ttf")}; }

} // namespace eng
