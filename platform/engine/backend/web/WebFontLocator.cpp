#include "platform/engine/backend/os/FontLocator.h"

#include <system_error>

namespace eng {

namespace {

// The page's data package carries the faces at /fonts: a browser has no
// system fonts to read. Under node the real file system shows through, with
// Debian's copies of the same faces.
std::filesystem::path face(const char* name)
{
    for (const char* folder : {"/fonts/", "/usr/share/fonts/truetype/dejavu/"}) {
        std::filesystem::path file = std::filesystem::path(folder) / name;
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) {
            return file;
        }
    }
    return {};
}

} // namespace

FontLocator::Faces FontLocator::find() { return {face("DejaVuSans.ttf"), face("DejaVuSans-Bold.ttf")}; }

} // namespace eng
