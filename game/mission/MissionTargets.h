#pragma once

#include <cstdint>
#include <optional>

namespace sniper {

// The kills and head shots a sniper mission demands.
struct MissionTargets {
    std::int32_t totalEnemies;
    std::int32_t requiredHeadShots;
};

// The targets of missions 1 to 10; nothing for any other number, which keeps
// the previous mission's targets.
std::optional<MissionTargets> missionTargets(std::int32_t level);

} // namespace sniper
