/*
 * Checks how PlayerSettings reads and writes integers through an in-memory eng::Settings store.
 * One test puts raw values straight into the store and reads them back through get; the other
 * writes through set and looks at the store itself, so the limits are tested on both paths.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "game/state/PlayerSettings.h"
#include "platform/engine/storage/Settings.h"

namespace {

using sniper::PlayerSettings;
using sniper::Setting;

TEST(PlayerSettingsTest, StoredValuesAreKeptInRangeAndDamagedChoicesFallBack)
{
    struct Case {
        Setting setting;
        bool stored;
        std::int32_t value;
        std::int32_t reads;
    };
    // Numeric settings clamp to the nearer end, choices return to their default. The rows tell the
    // two apart: Vibration at -3 reads as 1, where clamping would give 0, and TouchControls at 3
    // reads as 0 rather than 2.
    const Case cases[] = {
        {Setting::LookSensitivity, false, 0, 100},       // absent: the default
        {Setting::LookSensitivity, true, 250, 250},      // within range: as stored
        {Setting::LookSensitivity, true, 5, 20},         // below: the lowest
        {Setting::LookSensitivity, true, std::numeric_limits<std::int32_t>::max(), 300},
        {Setting::FieldOfView, true, 30, 55},
        {Setting::FieldOfView, true, 91, 90},
        {Setting::InterfaceScale, true, -1, 80},
        {Setting::RenderScale, true, 400, 100},
        {Setting::InvertLook, true, 1, 1},
        {Setting::InvertLook, true, 7, 0},               // a choice that is none: the default
        {Setting::Vibration, true, -3, 1},
        {Setting::Vibration, false, 0, 1},
        {Setting::ShowFrameTime, false, 0, 0},
        {Setting::TouchControls, true, 2, 2},
        {Setting::TouchControls, true, 3, 0},
        {Setting::DynamicScale, false, 0, 1},
    };
    for (const Case& c : cases) {
        // A fresh store for each row keeps an absent setting absent: the second Vibration row
        // would otherwise find the -3 of the row before.
        const auto store = eng::Settings::inMemory();
        const char* key = PlayerSettings::rule(c.setting).key;
        SCOPED_TRACE(std::string(key) + " = " + std::to_string(c.value));
        if (c.stored) {
            store->setInt(key, c.value);
        }
        EXPECT_EQ(PlayerSettings(*store).get(c.setting), c.reads);
    }
}

TEST(PlayerSettingsTest, WritesAreKeptInRangeAndEveryKeyIsFound)
{
    const auto store = eng::Settings::inMemory();
    PlayerSettings settings(*store);
    settings.set(Setting::MasterVolume, 140);
    // Read from the store and not through get, which clamps too and would hide an unclamped write.
    EXPECT_EQ(store->getInt("settings.masterVolume"), 100);
    settings.set(Setting::ScopedSensitivity, 150);
    EXPECT_FLOAT_EQ(settings.factor(Setting::ScopedSensitivity), 1.5f);

    // The loop ends at DynamicScale, so a Setting added after it is not visited until this bound
    // moves.
    for (int i = 0; i <= static_cast<int>(Setting::DynamicScale); ++i) {
        const auto s = static_cast<Setting>(i);
        const sniper::SettingRule* found = PlayerSettings::find(PlayerSettings::rule(s).key);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->setting, s) << "the table is out of the order of Setting at " << i;
    }
    EXPECT_EQ(PlayerSettings::find("cash"), nullptr);
}

} // namespace
