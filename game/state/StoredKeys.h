#pragma once

#include <string>

#include "game/state/GunType.h"

namespace sniper {

// Every stored-settings key the game uses. The unlock count and the coin
// balance are reached through the names held in Constants.
namespace keys {

inline constexpr const char* kCash = "cash";
inline constexpr const char* kLevelNo = "levelno";
inline constexpr const char* kUnlockLevelNo = "unlocklevelno";

// "Level0", "Level1", ...: 1 when that 0-based mission card shows unlocked.
std::string levelCard(int cardIndex);
// "Sniper0", "Rifle2", ...: 1 when that gun is owned.
std::string gun(GunType type, int index);

} // namespace keys

} // namespace sniper
