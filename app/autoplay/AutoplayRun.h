#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "app/autoplay/FairPlay.h"

namespace app {

class FrameDriver;

// Plays the scene that is loaded from its briefing to its results screen
// with a bot's hand: the sniper bot in a mission, the driving bot in the
// town. At the end it writes the run's sheet (RunReport) as one line of
// JSON. Frames are the driver's, so it plays the same headless or in a window.
class AutoplayRun {
public:
    AutoplayRun(FrameDriver& driver, HandProfile profile, std::uint32_t seed, std::FILE* out);

    // Plays until a results screen shows, the game quits or `frameLimit`
    // frames have run; 0 when a results screen was reached.
    int run(std::optional<long> frameLimit);

private:
    FrameDriver& driver_;
    HandProfile profile_;
    std::uint32_t seed_;
    std::FILE* out_;
};

} // namespace app
