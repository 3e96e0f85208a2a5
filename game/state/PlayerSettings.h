#pragma once

#include <cstdint>
#include <string_view>

namespace eng {
class Settings;
} // namespace eng

namespace sniper {

// The player's own settings, each a stored integer under a key of its own.
// Percentages are stored as whole percents, the field of view in degrees and
// each choice as its index.
enum class Setting {
    LookSensitivity,
    ScopedSensitivity,
    InvertLook,
    FieldOfView,
    ZoomToggle,
    EffectsVolume,
    MasterVolume,
    Vibration,
    BulletCameraSkip,
    InterfaceScale,
    RenderScale,
    ShowFrameTime,
    TouchControls,
    DynamicScale,
};

// The choices of Setting::TouchControls, as stored.
enum class TouchControlsShown { WithTouch = 0, Always = 1, Never = 2 };

struct SettingRule {
    Setting setting;
    const char* key;
    std::int32_t min;
    std::int32_t max;
    std::int32_t fallback;
    // A choice (on/off, hold/tap) has no values between its ends to round to:
    // one outside them is damaged, not merely too large.
    bool choice;
};

// Reads and writes the player's settings in the stored settings. A value out
// of its range is brought within it; a choice that is none of its values, or
// a key that is absent, reads as the default.
class PlayerSettings {
public:
    explicit PlayerSettings(eng::Settings& store) : store_(store) {}

    static const SettingRule& rule(Setting setting);
    // The setting stored under `key`, or nullptr for a key that is none of them.
    static const SettingRule* find(std::string_view key);
    static std::int32_t sanitise(const SettingRule& rule, std::int32_t stored);

    std::int32_t get(Setting setting) const;
    bool on(Setting setting) const { return get(setting) != 0; }
    // A percentage setting as a factor: 150 % reads 1.5.
    float factor(Setting setting) const { return static_cast<float>(get(setting)) / 100.0f; }
    // Stores `value` brought within range; true once it is saved.
    bool set(Setting setting, std::int32_t value);

private:
    eng::Settings& store_;
};

} // namespace sniper
