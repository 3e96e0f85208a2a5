#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sniper {

// The gun categories of the shop. The names are part of the stored gun keys.
enum class GunType : std::int32_t { Pistol = 0, Sniper = 1, Rifle = 2 };

std::string_view gunTypeName(GunType type);

} // namespace sniper
