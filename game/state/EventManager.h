#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "game/state/Event.h"

namespace sniper {

// The hub between the on-screen controls and game components that report,
// and the screen managers that react ("_EventManager"). It holds only events;
// their lists live for the whole app run and scene loads do not clear them.
class EventManager {
public:
    static inline Event FirePressed;
    static inline Event FireReleased;
    static inline Event ZoomPressed;
    static inline Event ZoomReleased;
    static inline Event GunChangePressed;
    static inline Event GunChangeReleased;
    static inline Event RunPressed;
    static inline Event RunReleased;
    static inline Event PlayerHealth;
    static inline Event AmmoCount;
    static inline Event Reload;
    static inline Event ZoomValueChange;
    static inline Event JumpPressed;
    static inline Event JumpUnPressed;
    static inline Event GamePaused;
    static inline Event GameFailed;
    static inline Event GameCompleted;
    static inline Event Restart;
    static inline Event Resume;
    static inline Event Next;
    static inline Event Home;
    static inline Event OK;
    static inline Event AlertMessageShow;
    static inline Event HeadShotFire;
    static inline Event MissHeadShot;
    static inline Event NextGun;
    static inline Event PrevGun;
    static inline Event PistolsSelect;
    static inline Event SniperSelect;
    static inline Event RiflesSelect;
    static inline Event NextWeaponSelection;
    static inline Event Back;
    static inline Event buyClick;
    static inline Event MoreApps;
    static inline Event RateUs;
    static inline Event Yes;
    static inline Event No;
    static inline Event Exit;

    // Every event with its name, in declared order; for tools and tests.
    static const std::array<std::pair<std::string_view, Event*>, 38>& all();
};

} // namespace sniper
