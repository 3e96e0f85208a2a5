#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// Makes the files just replaced in a folder outlast the game: on the desktop
// the folder's entries go to the disk; in a browser, whose files live in
// memory, the folder's files go into the browser's own storage, which a
// reload or a closed tab keeps.
class FolderSync {
public:
    // Empty once the folder is kept, else what went wrong.
    static std::optional<std::string> keep(const std::filesystem::path& folder);
};

} // namespace eng
