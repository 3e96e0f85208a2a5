/*
 * Ties a slider to one stored whole-number setting. Enabling the row copies the setting's range
 * and value into the slider; after that Changed carries each move back into PlayerSettings and
 * updates the text. The refreshing_ flag separates the two directions, so that filling the slider
 * in is not taken for a move by the player.
 */
#include "game/frontend/SettingSlider.h"

#include <cmath>

#include <fmt/format.h>

#include "game/frontend/SettingKeyField.h"
#include "game/state/PlayerSettings.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"

namespace sniper {

void SettingSlider::onEnabled()
{
    const SettingRule* rule = PlayerSettings::find(key);
    eng::Slider* bar = slider.get();
    if (!rule || !bar) {
        reportFault("a setting row needs its key and its slider");
        return;
    }
    const int stored = PlayerSettings(engine().settings()).get(rule->setting);
    // Showing the stored value is not a change the player made: nothing is saved.
    refreshing_ = true;
    // All of this stays between the two refreshing_ lines, since a change to the slider can call
    // Changed. The range goes in before the value, so the value is not set against the limits of
    // an earlier range.
    bar->minValue = static_cast<float>(rule->min);
    bar->maxValue = static_cast<float>(rule->max);
    bar->wholeNumbers = true;
    bar->setValue(static_cast<float>(stored));
    refreshing_ = false;
    showValue(stored);
}

void SettingSlider::Changed(float value)
{
    const SettingRule* rule = PlayerSettings::find(key);
    // NaN and infinity are turned away because lround has no meaningful result for them.
    if (refreshing_ || !rule || !std::isfinite(value)) {
        return;
    }
    // Rounds to the nearest whole number, halves away from zero: 41.5 is stored as 42, where a
    // plain cast would give 41.
    const auto whole = static_cast<int>(std::lround(value));
    PlayerSettings(engine().settings()).set(rule->setting, whole);
    // Read back rather than shown from `whole`, so the row displays what the settings now hold.
    showValue(PlayerSettings(engine().settings()).get(rule->setting));
}

void SettingSlider::showValue(int value)
{
    // The text is optional; without it the slider still stores its value.
    if (eng::Text* text = valueText.get()) {
        text->text = fmt::format("{}{}", value, unit);
    }
}

namespace {
const eng::Registration<SettingSlider> registration("SettingSlider", [](eng::TypeBuilder<SettingSlider>& t) {
    t.field("key", &SettingSlider::key, checkSettingKey)
        .field("unit", &SettingSlider::unit)
        .field("slider", &SettingSlider::slider)
        .field("valueText", &SettingSlider::valueText)
        .method("Changed", &SettingSlider::Changed);
});
} // namespace

} // namespace sniper
