#pragma once

#include <future>

namespace eng {

// How work that may go on beside the frames (the start's checks and
// pictures) is launched: on a thread of its own, or, where there are no
// threads (a browser, whose std::async never returns), when its result is
// first wanted.
#ifdef __EMSCRIPTEN__
inline constexpr std::launch kBackgroundLaunch = std::launch::deferred;
#else
inline constexpr std::launch kBackgroundLaunch = std::launch::async;
#endif

} // namespace eng
