/*
 * Steps a setting through its values and shows the name of the current one. Toggle writes the next
 * value to PlayerSettings, and showChoice reads it back from there, so the label follows the
 * stored value even when something other than this row changes it.
 */
#include "game/frontend/SettingToggle.h"

#include "game/frontend/SettingKeyField.h"
#include "game/state/PlayerSettings.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/ui/Text.h"

namespace sniper {

void SettingToggle::Toggle()
{
    const SettingRule* rule = PlayerSettings::find(key);
    if (!rule) {
        return;
    }
    PlayerSettings settings(engine().settings());
    const int next = settings.get(rule->setting) + 1;
    // Wraps from the top of the range to the bottom: with a range of 0 to 2, a stored 2 gives 3,
    // which is past the maximum, so 0 is stored.
    settings.set(rule->setting, next > rule->max ? rule->min : next);
    showChoice();
}

void SettingToggle::showChoice()
{
    const SettingRule* rule = PlayerSettings::find(key);
    eng::Text* text = label.get();
    if (!rule || !text) {
        return;
    }
    // Counted from the rule's minimum, so the first choice belongs to the lowest value: with a
    // minimum of 1, a stored 2 picks choices[1].
    const auto index = static_cast<std::size_t>(PlayerSettings(engine().settings()).get(rule->setting) - rule->min);
    // A value without a name in `choices` shows its index as a number instead of reading past the
    // end of the list.
    const std::string& shown = index < choices.size() ? choices[index] : std::to_string(index);
    // Assigned only on a change: the text's layout is rebuilt when it changes.
    if (text->text != shown) {
        text->text = shown;
    }
}

namespace {
const eng::Registration<SettingToggle> registration("SettingToggle", [](eng::TypeBuilder<SettingToggle>& t) {
    t.field("key", &SettingToggle::key, checkSettingKey)
        .field("choices", &SettingToggle::choices)
        .field("label", &SettingToggle::label)
        .method("Toggle", &SettingToggle::Toggle);
});
} // namespace

} // namespace sniper
