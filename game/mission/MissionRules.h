#pragma once

#include <cstdint>

namespace sniper {

// When a shot that leaves the reserve empty starts the wait that fails the mission.
enum class EmptyReserve {
    NeverFails,
    Fails,
    // Only while no head shot has been made in the mission.
    FailsWithoutHeadShot,
};

// What one sniper mission demands and how its pieces behave. Every rule that
// depends on the mission number lives in this one row, so that a mission is
// read, and changed, in one place.
struct MissionRules {
    // The kills and head shots the mission demands.
    std::int32_t totalEnemies;
    std::int32_t requiredHeadShots;
    // The clock's limit, in seconds.
    float timeLimit;
    // The reserve bullets the chosen gun is armed with.
    std::int32_t reserve;
    EmptyReserve emptyReserve;
    // One scripted target decides the mission: any head shot flies the bullet
    // camera, the bullet kills whatever it meets, and the target's death (a
    // civilian's component) completes the mission and frees the hostage.
    bool scriptedTarget;
    // The civilians stand idle instead of walking.
    bool civiliansIdle;
    // The first head shot silences every enemy gun for the rest of the mission.
    bool ceaseFireAfterHeadShot;
    // A failure with no head shot made says so above the failure screen.
    bool tellsMissedHeadShot;
    // The objective line of the in-game screen; nullptr leaves the scene's own text.
    const char* objective;

    static constexpr std::int32_t kFirstMission = 1;
    static constexpr std::int32_t kLastMission = 10;

    // The row of missions 1 to 10; nullptr for any other number, for which
    // each reader keeps what it had (the previous targets, the level data's
    // limit and reserve) and every special rule is off.
    static const MissionRules* of(std::int32_t level);
    // Whether the mission has one of the rules above that are on or off;
    // a number outside the table has none of them.
    static bool applies(std::int32_t level, bool MissionRules::*rule);
};

} // namespace sniper
