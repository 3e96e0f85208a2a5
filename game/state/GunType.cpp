/*
 * Gives each gun category its fixed name, and "Pistol" for any other value.
 */
#include "game/state/GunType.h"

namespace sniper {

std::string_view gunTypeName(GunType type)
{
    switch (type) {
    case GunType::Pistol: return "Pistol";
    case GunType::Sniper: return "Sniper";
    case GunType::Rifle: return "Rifle";
    }
    return "Pistol";
}

} // namespace sniper
