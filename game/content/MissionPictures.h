#pragma once

#include <string>
#include <vector>

namespace sniper {

// The pictures of the ten missions and of their kinds, painted in code and
// added to the engine's picture registry by name when the program starts:
//
//   "mission1" ... "mission10"  the briefing's picture of each mission, the
//                               targets under a reticle (480 x 320)
//   "criminal"                  an armed figure under a reticle
//   "hostage"                   a figure holding another
//   "hunting"                   a paw print
//   "pause"                     two bars (the pause control)
//   "headshot"                  a head under a reticle, hit
//   "alert"                     an exclamation mark in a warning triangle
class MissionPictures {
public:
    static std::vector<std::string> names();
};

} // namespace sniper
