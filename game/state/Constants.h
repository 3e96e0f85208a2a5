#pragma once

#include <cstdint>
#include <string>

#include "game/state/GunType.h"

namespace eng {
class Component;
class Engine;
} // namespace eng

namespace sniper {

// The state of the running sniper mission ("_Constants"). There is one for
// each engine, held by the game's subsystem for as long as the engine runs
// (the app run), and every component reaches it through `of`. A new engine
// starts from the values below; nothing resets it as a whole. Each field
// names who writes it.
struct Constants {
    // A bullet-camera shot is under way. Set by the shot resolution, cleared when the countdown starts.
    bool headShotDetect = false;
    // The player has fired since the app started. Never cleared.
    bool fired = false;
    // The mission countdown has run out. Set and cleared by the countdown.
    bool timeUp = false;
    // The main menu has shown its splash in this app run.
    bool once = false;
    // The mission has been won. Set by the completion screen, cleared by the countdown.
    bool GameCompleted = false;
    // The mission has been lost. Set by the failure screen, cleared by the countdown.
    bool GameFailed = false;
    // A 0-based card index on the level selection, the mission number 1 to 10 from Play on.
    std::int32_t level = 1;
    std::int32_t killCounter = 0;
    std::int32_t headShotCounter = 0;
    // Targets of the current mission, from the table of missions.
    std::int32_t requiredHeadShots = 10;
    std::int32_t totalEnemies = 4;
    // Names of the stored keys of the unlock count and the coin balance.
    std::string LastLevelUnLock = "LastLevelUnLock";
    std::string totalCoins = "totalCoins";
    // The gun last shown in the shop: the gun of the next mission.
    GunType constSelectedGunType = GunType::Pistol;
    // A human target has died and the spawner may place the next one.
    bool regenerateEnemy = false;
    std::int32_t constSelectedGunNumber = 0;

    // The record of the engine the component runs in.
    static Constants& of(const eng::Component& component);
    // Throws std::logic_error when the engine has no game subsystem: every
    // engine that runs the game's components must have one installed.
    static Constants& of(const eng::Engine& engine);
};

} // namespace sniper
