#pragma once

#include <cstdint>
#include <string_view>

#include "game/state/Saturating.h"
#include "platform/engine/storage/Settings.h"

namespace sniper {

// Adds `amount` to the stored integer under `key` (0 when absent). Stored
// values are 32-bit: a sum beyond that range stops at its end instead of
// wrapping round to a debt.
std::int32_t addToStored(eng::Settings& settings, std::string_view key, std::int32_t amount);

} // namespace sniper
