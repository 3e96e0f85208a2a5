#include "app/FramePacer.h"

#include <algorithm>

namespace app {

float FramePacer::frameLength(Clock::time_point now)
{
    // Too far behind (or paced by the display): the schedule starts again
    // from this frame, which then lasts its real length.
    if (displayPaced_ || now - deadline_ >= kFrame) {
        deadline_ = now;
    }
    const Clock::duration length = deadline_ - lastStart_;
    lastStart_ = deadline_;
    return std::chrono::duration<float>(length).count();
}

FramePacer::Clock::time_point FramePacer::wakeAfter(Clock::time_point now, bool drew)
{
    displayPaced_ = vsynced_ && drew;
    if (displayPaced_) {
        return now;
    }
    // Deadlines a 60th apart: a frame that ran past its own goes on at once,
    // and one that fell a whole frame behind is not made up with a burst.
    deadline_ += kFrame;
    return std::max(deadline_, now);
}

} // namespace app
