#include "game/state/PlayerSettings.h"

#include <algorithm>
#include <array>

#include "platform/engine/Settings.h"

namespace sniper {

namespace {

// In the order of Setting. Sensitivities are shares of the game's tuned
// turn; 60 degrees is the field of view the missions were built around.
constexpr std::array<SettingSpec, 12> kSpecs{{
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
}};

} // namespace

const SettingSpec& PlayerSettings::spec(Setting setting) { return kSpecs[static_cast<std::size_t>(setting)]; }

const SettingSpec* PlayerSettings::find(std::string_view key)
{
    const auto it = std::find_if(kSpecs.begin(), kSpecs.end(), [&](const SettingSpec& s) { return key == s.key; });
    return it == kSpecs.end() ? nullptr : &*it;
}

std::int32_t PlayerSettings::sanitise(const SettingSpec& spec, std::int32_t stored)
{
    if (spec.choice && (stored < spec.min || stored > spec.max)) {
        return spec.fallback;
    }
    return std::clamp(stored, spec.min, spec.max);
}

std::int32_t PlayerSettings::get(Setting setting) const
{
    const SettingSpec& s = spec(setting);
    return store_.hasKey(s.key) ? sanitise(s, store_.getInt(s.key)) : s.fallback;
}

bool PlayerSettings::set(Setting setting, std::int32_t value)
{
    const SettingSpec& s = spec(setting);
    return store_.setInt(s.key, std::clamp(value, s.min, s.max));
}

} // namespace sniper
