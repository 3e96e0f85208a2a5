#pragma once

#include <string>
#include <vector>

namespace sniper {

// The pictures of the screens before a mission, painted in code and added to
// the engine's picture registry by name when the program starts:
//
//   "lock"         a padlock on a dark disc (a locked mission or gun)
//   "video"        a play button (watch a video to unlock)
//   "coin"         a gold coin with a star
//   "star"         a gold star (rate the game)
//   "arrow-left"   a chevron pointing left (back, previous)
//   "arrow-right"  a chevron pointing right (next)
//   "splash"       the title landscape at dusk under a reticle
class MenuPictures {
public:
    static std::vector<std::string> names();
};

} // namespace sniper
