/*
 * Holds the mission table and looks rows up by mission number. Callers take a whole row through
 * of, or test a single on-off rule through applies, which uses of for its range check.
 */
#include "game/mission/MissionRules.h"

#include <array>

namespace sniper {

namespace {

constexpr auto kNever = EmptyReserve::NeverFails;
constexpr auto kEmpty = EmptyReserve::Fails;
constexpr auto kNoHead = EmptyReserve::FailsWithoutHeadShot;

// A row's position is its mission number, so inserting or moving a row renumbers the missions
// after it. If kLastMission grows without a new row, the code still compiles and the extra mission
// is all zeros.
constexpr std::array<MissionRules, MissionRules::kLastMission> kMissions{{
    //kills head  time reserve  empty   scripted idle   cease  missed objective
    {1,    0,    20,  3,       kEmpty,  false,   false, false, false, "KILL 1 ARMORED SOLDIER BEFORE HE REACH HIS CAR"},
    {2,    2,    40,  3,       kNoHead, false,   false, false, true,  "KILL 2 SOLDIER WITH ATLEAST ONE HEAD SHOT"},
    {1,    1,    25,  0,       kNoHead, false,   false, false, true,  "KILL THE CRIMINAL PILOT BEFORE HE MAKE A FLY"},
    {4,    0,    60,  6,       kEmpty,  false,   false, false, false, "KILL THE CRIMINALS FRIENDS"},
    {1,    1,    20,  0,       kNoHead, true,    true,  false, true,  "KILL THE CRIMINAL AND SAVE THE HOSTAGE"},
    {1,    1,    20,  3,       kNever,  false,   false, true,  false, nullptr},
    {3,    1,    30,  3,       kNever,  false,   false, false, false, nullptr},
    {4,    1,    45,  5,       kNever,  false,   false, false, false, nullptr},
    {3,    0,    20,  3,       kNever,  false,   false, false, false, nullptr},
    {1,    1,    30,  0,       kNever,  true,    false, false, false, nullptr},
}};

} // namespace

const MissionRules* MissionRules::of(std::int32_t level)
{
    if (level < kFirstMission || level > kLastMission) {
        return nullptr;
    }
    // Mission 5 reads index 4. The range check above keeps the index within 0 to 9.
    return &kMissions[static_cast<std::size_t>(level - kFirstMission)];
}

bool MissionRules::applies(std::int32_t level, bool MissionRules::*rule)
{
    const MissionRules* rules = of(level);
    // The null test comes first, so applies(11, ...) is false without touching a row, while
    // applies(5, &MissionRules::civiliansIdle) is true.
    return rules && rules->*rule;
}

} // namespace sniper
