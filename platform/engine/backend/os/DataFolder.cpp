/*
 * Chooses the folder from the environment, where a variable set to an empty string counts as
 * unset, and only names it without creating it.
 */
#include "platform/engine/backend/os/DataFolder.h"

#include <cstdlib>

namespace eng {

std::filesystem::path DataFolder::standard()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "sniper";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "sniper";
    }
    return std::filesystem::current_path() / ".sniper-data";
}

} // namespace eng
