#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace sniper {

// Stored counts are 32-bit: a sum that would leave the range stays at its end
// instead of wrapping a rich player's balance negative.
inline std::int32_t addClamped(std::int32_t a, std::int32_t b)
{
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
}

} // namespace sniper
