#pragma once

#include <string>
#include <vector>

namespace sniper {

// The pictures of the mission's heads-up display, painted in code and added
// to the engine's picture registry by name when the program starts:
//
//   "scope"      the rifle scope's lens, reticle and black surround
//   "crosshair"  the aiming cross, with a dark rim for bright backgrounds
//   "hitmarker"  four ticks round the aim point: a shot landed on a target
//   "headmarker" the ticks with a ring: a shot landed on a head
//   "dot"        a round dot, the scope's on-target cue
//   "health"     a white tile with a red cross
//   "bullet"     a cartridge standing up
//   "guidance"   an arrowhead pointing up (the driving guidance, the map's car)
class HudPictures {
public:
    static std::vector<std::string> names();
};

} // namespace sniper
