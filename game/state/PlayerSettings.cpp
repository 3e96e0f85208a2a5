/*
 * Maps each setting to one row of a rule table that gives its key, range and default, and reads
 * and writes the store through that row. Reads repair what they find without writing it back;
 * writes are clamped before they are stored.
 */
#include "game/state/PlayerSettings.h"

#include <algorithm>
#include <array>

#include "platform/engine/storage/Settings.h"

namespace sniper {

namespace {

// In the order of Setting. Sensitivities are shares of the game's tuned
// turn; 60 degrees is the field of view the missions were built around.
constexpr std::array<SettingRule, 14> kRules{{
    {Setting::LookSensitivity, "settings.lookSensitivity", 20, 300, 100, false},
    {Setting::ScopedSensitivity, "settings.scopedSensitivity", 20, 300, 100, false},
    {Setting::InvertLook, "settings.invertLook", 0, 1, 0, true},
    {Setting::FieldOfView, "settings.fieldOfView", 55, 90, 60, false},
    {Setting::ZoomToggle, "settings.zoomToggle", 0, 1, 0, true},
    {Setting::EffectsVolume, "settings.effectsVolume", 0, 100, 100, false},
    {Setting::MasterVolume, "settings.masterVolume", 0, 100, 100, false},
    {Setting::Vibration, "settings.vibration", 0, 1, 1, true},
    {Setting::BulletCameraSkip, "settings.bulletCameraSkip", 0, 1, 0, true},
    {Setting::InterfaceScale, "settings.interfaceScale", 80, 130, 100, false},
    {Setting::RenderScale, "settings.renderScale", 50, 100, 100, false},
    {Setting::ShowFrameTime, "settings.showFrameTime", 0, 1, 0, true},
    {Setting::TouchControls, "settings.touchControls", 0, 2, 0, true},
    {Setting::DynamicScale, "settings.dynamicScale", 0, 1, 1, true},
}};

} // namespace

// The enum value is the row index, so a new setting needs its row at the same position in the
// table.
const SettingRule& PlayerSettings::rule(Setting setting) { return kRules[static_cast<std::size_t>(setting)]; }

const SettingRule* PlayerSettings::find(std::string_view key)
{
    const auto it = std::find_if(kRules.begin(), kRules.end(), [&](const SettingRule& s) { return key == s.key; });
    // The pointer is into the constant table, so it stays valid and callers need not free it.
    return it == kRules.end() ? nullptr : &*it;
}

std::int32_t PlayerSettings::sanitise(const SettingRule& rule, std::int32_t stored)
{
    // A stored TouchControls of 5 reads as its default 0, while a stored FieldOfView of 120 goes
    // on to the clamp and reads 90.
    if (rule.choice && (stored < rule.min || stored > rule.max)) {
        return rule.fallback;
    }
    return std::clamp(stored, rule.min, rule.max);
}

std::int32_t PlayerSettings::get(Setting setting) const
{
    const SettingRule& s = rule(setting);
    // The key test comes first so that an absent key gives the rule's default and not whatever the
    // store returns for a missing integer.
    return store_.hasKey(s.key) ? sanitise(s, store_.getInt(s.key)) : s.fallback;
}

bool PlayerSettings::set(Setting setting, std::int32_t value)
{
    const SettingRule& s = rule(setting);
    // Choices are clamped here too: setting InvertLook to 5 stores 1.
    return store_.setInt(s.key, std::clamp(value, s.min, s.max));
}

} // namespace sniper
