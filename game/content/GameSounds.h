#pragma once

#include <string>
#include <vector>

namespace sniper {

// The game's sounds of the interface, the guns and the world, made in code
// and added to the engine's clip library by name when the program starts:
//
//   "click"      a short interface tick
//   "shot"       a rifle report with a short echo
//   "impact"     a bullet striking something solid
//   "footstep"   a soft step on the ground
//   "pickup"     two rising notes
//   "chime"      a bright bell (a coin of the driving trail driven through)
//   "deathCry"   a falling cry of a person hit
//   "explosion"  a blast with a long rumble
//
// Every clip is the same on every run (its noise has a fixed seed) and peaks
// below full scale.
class GameSounds {
public:
    static std::vector<std::string> names();
};

} // namespace sniper
