/*
 * Looks up a mission's demands in a fixed table: mission 7 reads entry 6, three kills with one
 * head shot, and 11 gives nothing.
 */
#include "game/mission/MissionTargets.h"

#include <array>

namespace sniper {

std::optional<MissionTargets> missionTargets(std::int32_t level)
{
    static constexpr std::array<MissionTargets, 10> table{{
        {1, 0}, {2, 2}, {1, 1}, {4, 0}, {1, 1}, {1, 1}, {3, 1}, {4, 1}, {3, 0}, {1, 1},
    }};
    if (level < 1 || level > static_cast<std::int32_t>(table.size())) {
        return std::nullopt;
    }
    return table[static_cast<std::size_t>(level - 1)];
}

} // namespace sniper
