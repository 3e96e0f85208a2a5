/*
 * Rejects a setting key that PlayerSettings cannot find, with the key in the message;
 * SettingSlider and SettingToggle register it as the check on their key fields.
 */
#include "game/frontend/SettingKeyField.h"

#include <fmt/format.h>

#include "game/state/PlayerSettings.h"
#include "platform/engine/scene/Reflection.h"

namespace sniper {

void checkSettingKey(const std::string& key)
{
    if (!PlayerSettings::find(key)) {
        throw eng::FieldError(fmt::format("'{}' is not a setting of the game", key));
    }
}

} // namespace sniper
