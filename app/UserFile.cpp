#include "app/UserFile.h"

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "platform/engine/storage/WholeFile.h"

namespace app {

// The data folder's own reading, but through a link, and a file that is not
// there is a problem: the player named it.
UserFileRead readUserFile(const std::filesystem::path& file, std::size_t maxBytes)
{
    UserFileRead result = eng::WholeFile::read(file, maxBytes, eng::WholeFile::Links::Follow);
    if (!result.bytes && result.problem.empty()) {
        result.problem = fmt::format("it cannot be opened: {}", std::strerror(ENOENT));
    }
    return result;
}

} // namespace app
