#pragma once

#include <chrono>
#include <memory>

#include "app/CommandLine.h"
#include "app/FramePacer.h"

namespace app {

class FrameDriver;
class InputRecorder;
class ReplayFile;

// Runs frames in the window with the real frame time until the window is
// closed, the game quits or a --frames / --seconds limit is reached. While
// the window has no focus the game stands still. Frames that would look
// like the last one drawn are worked out but not drawn (FrameDriver), and
// frames are paced to 60 a second unless vsync paces them. F12 writes a screenshot
// into the current folder; --screenshot writes one of the last frame at exit.
// F9 starts a recording and F9 again saves it into the data folder: the run
// is written down from its first frame, so the file replays, with the point
// F9 was pressed marked. `recorder` is --record's, or null.
//
// The desktop's loop and the browser's both call step() once a frame, so a
// frame goes the same way whichever drives it; only the waiting differs.
class WindowedRun {
public:
    using Clock = std::chrono::steady_clock;
    enum class Step { Ran, Paused, Over };

    // `displayPaced`: something outside waits for the display between frames
    // (vsync, or a browser's animation frames), so each frame lasts its real length.
    WindowedRun(FrameDriver& driver, const Options& options, const ReplayFile& start, InputRecorder* recorder,
                bool displayPaced);
    ~WindowedRun();
    WindowedRun(const WindowedRun&) = delete;
    WindowedRun& operator=(const WindowedRun&) = delete;

    // One frame at `now`: Paused while the window has no focus (no frame runs).
    Step step(Clock::time_point now);
    // When the frame after the one just run is due, where nothing else paces it.
    Clock::time_point wakeAfter(Clock::time_point now);
    // Writes --screenshot's picture of the last frame; false when it could not be written.
    bool finish();

private:
    FrameDriver& driver_;
    const Options& options_;
    std::unique_ptr<InputRecorder> ownRecorder_;
    InputRecorder* recorder_;
    Clock::time_point begin_;
    FramePacer pacer_;
    long frame_ = 0;
    bool resumed_ = true; // the first frame, or the first after a pause, has no real length
};

} // namespace app
