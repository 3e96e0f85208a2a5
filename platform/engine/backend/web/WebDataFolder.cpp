#include "platform/engine/backend/os/DataFolder.h"

namespace eng {

// The page puts the files kept in the browser's storage back here before the
// game starts, and the game keeps them there as it saves (WebFolderSync.cpp).
std::filesystem::path DataFolder::standard() { return "/save"; }

} // namespace eng
