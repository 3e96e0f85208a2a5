/*
 * Reads a stored integer, adds to it within the 32-bit limits and writes it back.
 */
#include "game/state/StoredBalance.h"

namespace sniper {

std::int32_t addToStored(eng::Settings& settings, std::string_view key, std::int32_t amount)
{
    const std::int32_t total = addClamped(settings.getInt(key), amount);
    settings.setInt(key, total);
    return total;
}

} // namespace sniper
