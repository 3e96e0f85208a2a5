#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine.h"

namespace sniper {

// Adds `amount` to the stored integer under `key` (0 when absent). Stored
// values are 32-bit: a sum beyond that range stops at its end instead of
// wrapping round to a debt.
std::int32_t addToStored(eng::Settings& settings, std::string_view key, std::int32_t amount);

// The 32-bit sum of `a` and `b`, held at the ends of the range.
std::int32_t addClamped(std::int32_t a, std::int32_t b);

} // namespace sniper
