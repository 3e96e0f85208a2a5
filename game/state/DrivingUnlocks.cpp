/*
 * Keeps the highest driving mission reached apart from the latest unlock, and reads the larger of
 * the two.
 */
#include "game/state/DrivingUnlocks.h"

#include <algorithm>

#include "game/state/StoredKeys.h"
#include "platform/engine/storage/Settings.h"

namespace sniper {

std::int32_t DrivingUnlocks::highest(const eng::Settings& stored, std::int32_t missions)
{
    const std::int32_t reached = std::max(stored.getInt(kKey), stored.getInt(keys::kUnlockLevelNo));
    // With 7 reached and 5 missions this gives 5. The inner max holds the upper bound at 1 or
    // more, as std::clamp needs bounds in order.
    return std::clamp(reached, 1, std::max(missions, 1));
}

void DrivingUnlocks::keep(eng::Settings& stored)
{
    const std::int32_t unlocked = stored.getInt(keys::kUnlockLevelNo);
    if (unlocked > stored.getInt(kKey)) {
        stored.setInt(kKey, unlocked);
    }
}

} // namespace sniper
