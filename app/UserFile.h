#pragma once

#include <cstddef>
#include <filesystem>

#include "platform/engine/storage/WholeFile.h"

namespace app {

// Its bytes, or why it was refused: "it is a folder, not a regular file".
using UserFileRead = eng::WholeFileRead;

// A file named on the command line (a script, a recording): it may be a link
// to one, but must be a regular file of at most maxBytes. A pipe, a device or
// a folder is refused without waiting on it, and so is a file that grows past
// the cap while it is read.
UserFileRead readUserFile(const std::filesystem::path& file, std::size_t maxBytes);

} // namespace app
