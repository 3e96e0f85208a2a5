#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// What reading a whole file gave: its bytes, or why there are none. A file
// that is not there is neither read nor a problem.
struct WholeFileRead {
    std::optional<std::string> bytes;
    std::string problem;
};

// Reading and replacing small files the game keeps in its data folder
// (settings, caches), which other programs or a crash may have left in any
// state, so nothing read is trusted to be what it claims.
class WholeFile {
public:
    // How hard a replacement tries to survive a power cut. Durable flushes the
    // file and its folder to the disk; Fast leaves that to the system, for
    // files that can be rebuilt if they come back torn.
    enum class Durability { Durable, Fast };
    // Whether a symbolic link is read as the file it names: the game's own
    // files are never links; a system's fonts often are.
    enum class Links { Refuse, Follow };

    // Opened without following a link and without blocking, its type is then
    // checked on what was opened, so a pipe or a device never stalls the
    // game and nothing can be swapped in between. A file over maxBytes, or
    // one that grows past it while it is read, is refused.
    static WholeFileRead read(const std::filesystem::path& file, std::size_t maxBytes, Links links = Links::Refuse);

    // Written beside the file and renamed over it, so a reader sees the old
    // file or the new one, never half of one. Empty on success, else what
    // went wrong.
    static std::optional<std::string> replace(const std::filesystem::path& file, const std::string& data,
                                              Durability durability);

    // The temporary carries the process id, so two games writing at once
    // each rename a whole file of their own into place.
    static std::filesystem::path temporaryFor(const std::filesystem::path& file);
};

} // namespace eng
