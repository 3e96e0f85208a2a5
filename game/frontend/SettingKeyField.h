#pragma once

#include <string>

namespace sniper {

// Scene data names a setting by its stored key; a key the game does not know
// is a fault of the scene, found when it loads (throws FieldError).
void checkSettingKey(const std::string& key);

} // namespace sniper
