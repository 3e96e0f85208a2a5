#pragma once

#include <cstddef>
#include <optional>

namespace app {

class FrameDriver;
class ReplayFile;

// Plays a recording back: before each frame, the events recorded for it go
// into the driver's devices (and the recorded looks onto the view) in their
// order, and the frame lasts as long as it did. It ends at the recorded end,
// or after the last event when the recording was cut short.
class ReplayPlayer {
public:
    // Both must outlive the player.
    ReplayPlayer(FrameDriver& driver, const ReplayFile& replay);

    // Plays one frame; false once the recording is over or the game quit.
    bool step();
    // Plays every frame, or the first `limit` of them (--frames, --seconds).
    void playToEnd(std::optional<long> limit = std::nullopt);
    long framesLeft() const { return end_ - frame_; }

private:
    // Feeds in the events of the coming frame; returns its length.
    float applyEvents();

    FrameDriver& driver_;
    const ReplayFile& replay_;
    long end_;
    long frame_ = 0;
    std::size_t next_ = 0;
    bool stopped_ = false;
};

} // namespace app
