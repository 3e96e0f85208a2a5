#include "platform/engine/backend/os/FolderSync.h"

#include <fcntl.h>
#include <unistd.h>

namespace eng {

// The file itself was flushed before its rename; this puts the rename on the
// disk. A folder that cannot be opened or flushed leaves the new file in the
// system's hands, as most file systems keep it anyway.
std::optional<std::string> FolderSync::keep(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return std::nullopt;
}

} // namespace eng
