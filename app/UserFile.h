#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// A file named on the command line (a script, a recording): it may be a link
// to one, but must be a regular file of at most maxBytes. A pipe, a device or
// a folder is refused without waiting on it, and so is a file that grows past
// the cap while it is read.
struct UserFileRead {
    std::optional<std::string> bytes;
    // Why it was refused: "it is a folder, not a regular file".
    std::string problem;
};

UserFileRead readUserFile(const std::filesystem::path& file, std::size_t maxBytes);

} // namespace app
