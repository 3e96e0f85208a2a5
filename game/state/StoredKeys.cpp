/*
 * Builds settings keys by putting a decimal index after a fixed or gun-type prefix.
 */
#include "game/state/StoredKeys.h"

namespace sniper::keys {

std::string levelCard(int cardIndex) { return "Level" + std::to_string(cardIndex); }

std::string gun(GunType type, int index) { return std::string(gunTypeName(type)) + std::to_string(index); }

} // namespace sniper::keys
