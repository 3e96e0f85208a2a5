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
    eng::WholeFileRead read = eng::WholeFile::read(file, maxBytes, eng::WholeFile::Links::Follow);
    UserFileRead result{std::move(read.bytes), std::move(read.problem)};
    if (!result.bytes && result.problem.empty()) {
        result.problem = fmt::format("it cannot be opened: {}", std::strerror(ENOENT));
    }
    return result;
}

} // namespace app
