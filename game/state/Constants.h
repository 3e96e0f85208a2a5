#pragma once

#include <cstdint>
#include <string>

#include "game/state/GunType.h"
#include "platform/engine/scene/Component.h"

namespace sniper {

// The state of the running sniper mission, shared by every component for the
// whole app run ("_Constants" in scene files). Each field names who writes it.
// A scene may carry the component form; it does nothing.
class Constants : public eng::Component {
public:
    // A bullet-camera shot is under way. Set by the shot resolution, cleared when the countdown starts.
    static bool headShotDetect;
    // The player has fired since the app started. Never cleared.
    static bool fired;
    // The mission countdown has run out. Set and cleared by the countdown.
    static bool timeUp;
    // The main menu has shown its splash in this app run.
    static bool once;
    // The mission has been won. Set by the completion screen, cleared by the countdown.
    static bool GameCompleted;
    // The mission has been lost. Set by the failure screen, cleared by the countdown.
    static bool GameFailed;
    // A 0-based card index on the level selection, the mission number 1 to 10 from Play on.
    static std::int32_t level;
    static std::int32_t killCounter;
    static std::int32_t headShotCounter;
    // Targets of the current mission, from the mission set-up's table.
    static std::int32_t requiredHeadShots;
    static std::int32_t totalEnemies;
    // Names of the stored keys of the unlock count and the coin balance.
    static std::string LastLevelUnLock;
    static std::string totalCoins;
    // The gun last shown in the shop: the gun of the next mission.
    static GunType constSelectedGunType;
    // A human target has died and the spawner may place the next one.
    static bool regenerateEnemy;
    static std::int32_t constSelectedGunNumber;

    // Puts every field back to its app-start value. The game never does this
    // (nothing resets the record as a whole); tests and tools do.
    static void restoreInitialValues();
};

} // namespace sniper
