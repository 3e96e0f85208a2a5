#pragma once

#include <filesystem>

namespace eng {

// Where this platform keeps a player's data when nobody names a folder. A
// platform without XDG folders (the browser's stored files, a phone's app
// folder) swaps DataFolder.cpp alone.
struct DataFolder {
    // $XDG_DATA_HOME/sniper, or ~/.local/share/sniper, or .sniper-data in the
    // current folder when neither is set.
    static std::filesystem::path standard();
};

} // namespace eng
