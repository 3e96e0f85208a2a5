#include "game/state/StoredBalance.h"

#include <algorithm>
#include <limits>

namespace sniper {

std::int32_t addClamped(std::int32_t a, std::int32_t b)
{
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
}

std::int32_t addToStored(eng::Settings& settings, std::string_view key, std::int32_t amount)
{
    const std::int32_t total = addClamped(settings.getInt(key), amount);
    settings.setInt(key, total);
    return total;
}

} // namespace sniper
