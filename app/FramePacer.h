#pragma once

#include <chrono>

namespace app {

// The window's frame clock. A frame drawn with vsync has waited for the
// display in its swap already; any other frame, drawn without vsync or not
// drawn at all because the picture stood still, waits out the rest of a
// 60th of a second, since more frames than the display shows only burn the
// battery. The clock is the caller's, so the timing can be tested without
// sleeping.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kFrame = std::chrono::microseconds(16667);

    FramePacer(Clock::time_point start, bool vsynced) : deadline_(start), lastStart_(start), vsynced_(vsynced) {}

    // The length, in seconds, of the frame that begins at `now`. While the
    // frames keep to their deadlines (each begins less than a frame after
    // its own), a frame lasts exactly the pace: how late a sleep woke up, or
    // a drawn frame ran past its 60th, is not game time, and a frame-time
    // readout would flicker with it and so redraw a still screen. A frame
    // that fell further behind, or one the display paced, lasts its real length.
    float frameLength(Clock::time_point now);
    // The time to sleep until after a frame that ended at `now`; `now` itself
    // when there is nothing to wait for.
    Clock::time_point wakeAfter(Clock::time_point now, bool drew);

private:
    Clock::time_point deadline_; // when the next frame is due
    Clock::time_point lastStart_; // when the last frame began, as the schedule counts it
    bool vsynced_;
    bool displayPaced_ = false; // the last frame waited for the display in its swap
};

} // namespace app
