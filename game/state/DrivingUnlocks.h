#pragma once

#include <cstdint>

namespace eng {
class Settings;
}

namespace sniper {

// The driving missions a player has opened. Winning a mission stores
// "unlocklevelno" as that mission plus one, so replaying an early one lowers
// it; the highest number ever reached is kept under its own key, and a
// mission once open stays open.
class DrivingUnlocks {
public:
    static constexpr const char* kKey = "drivingunlocked";

    // The highest mission open, from 1 (always open) to `missions`.
    static std::int32_t highest(const eng::Settings& stored, std::int32_t missions);
    // After a win has stored "unlocklevelno": keep it if it is the highest yet.
    // A store from before the key existed is mended by the same call.
    static void keep(eng::Settings& stored);
};

} // namespace sniper
