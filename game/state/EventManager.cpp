/*
 * Pairs the hub's events with their names so that tools can walk them. The table holds pointers to
 * the static events themselves, so subscribing or raising through it acts on the same lists as
 * using the members directly.
 */
#include "game/state/EventManager.h"

namespace sniper {

// A new event needs a row here and a larger size in the declaration, the definition and the table.
// Too many rows do not compile, but too few do, leaving an empty name and a null pointer at the
// end.
const std::array<std::pair<std::string_view, Event*>, 38>& EventManager::all()
{
    // Built on the first call and kept from then on, so the returned reference stays valid.
    static const std::array<std::pair<std::string_view, Event*>, 38> events{{
        {"FirePressed", &FirePressed},
        {"FireReleased", &FireReleased},
        {"ZoomPressed", &ZoomPressed},
        {"ZoomReleased", &ZoomReleased},
        {"GunChangePressed", &GunChangePressed},
        {"GunChangeReleased", &GunChangeReleased},
        {"RunPressed", &RunPressed},
        {"RunReleased", &RunReleased},
        {"PlayerHealth", &PlayerHealth},
        {"AmmoCount", &AmmoCount},
        {"Reload", &Reload},
        {"ZoomValueChange", &ZoomValueChange},
        {"JumpPressed", &JumpPressed},
        {"JumpUnPressed", &JumpUnPressed},
        {"GamePaused", &GamePaused},
        {"GameFailed", &GameFailed},
        {"GameCompleted", &GameCompleted},
        {"Restart", &Restart},
        {"Resume", &Resume},
        {"Next", &Next},
        {"Home", &Home},
        {"OK", &OK},
        {"AlertMessageShow", &AlertMessageShow},
        {"HeadShotFire", &HeadShotFire},
        {"MissHeadShot", &MissHeadShot},
        {"NextGun", &NextGun},
        {"PrevGun", &PrevGun},
        {"PistolsSelect", &PistolsSelect},
        {"SniperSelect", &SniperSelect},
        {"RiflesSelect", &RiflesSelect},
        {"NextWeaponSelection", &NextWeaponSelection},
        {"Back", &Back},
        {"buyClick", &buyClick},
        {"MoreApps", &MoreApps},
        {"RateUs", &RateUs},
        {"Yes", &Yes},
        {"No", &No},
        {"Exit", &Exit}}};
    return events;
}

} // namespace sniper
