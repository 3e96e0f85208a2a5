#pragma once

#include <functional>
#include <memory>

namespace eng {
class SdlInput;
class SdlWindow;
class Engine;
class Renderer;
} // namespace eng

namespace app {

// Runs the engine's frames with the desktop's input path in front of them:
// in a window, the window's events; headless, only what tools inject. Every
// frame is numbered from 0, so recordings can say when an event came.
class FrameDriver {
public:
    static constexpr float kFixedFrame = 1.0f / 60.0f;

    FrameDriver(eng::Engine& engine, eng::SdlWindow* window);
    ~FrameDriver();
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    eng::Engine& engine() { return engine_; }
    eng::SdlWindow* window() { return window_; }
    // Where injected events go; in a window, the window's own input.
    eng::SdlInput& devices();
    // The number of the frame that comes next.
    long frameNumber() const { return frame_; }

    // Handles the waiting events and writes them into the engine's input;
    // false once the window was closed.
    bool pump(float delta);
    // Runs the frame and shows it in the window.
    void frame(float delta);
    // Both, for a frame of `delta`; false once the window closed or the game quit.
    bool step(float delta = kFixedFrame);

    // Headless, the game's wish to hold the pointer (the mission's look and
    // gun) takes it after each frame, as a window would; a replay turns this
    // off, since its recording holds every change.
    void setFollowsCapture(bool follows) { followsCapture_ = follows; }

    // In a window, a frame that would look like the last one drawn is
    // worked out (clocks, typed texts and countdowns go on) but neither drawn
    // nor shown; the window keeps the last picture. Off unless asked for.
    void setSkipsStillFrames(bool skips);
    // The next frame is drawn whatever it shows (a screenshot of it is wanted).
    void redrawNext();
    // Whether the last frame was drawn and shown.
    bool drewLastFrame() const { return drewLastFrame_; }

    // Called before each frame runs, with its number and length; for recordings.
    void setFrameObserver(std::function<void(long, float)> observer) { frameObserver_ = std::move(observer); }

private:
    eng::Engine& engine_;
    eng::SdlWindow* window_;
    std::unique_ptr<eng::SdlInput> headlessDevices_;
    long frame_ = 0;
    bool followsCapture_ = true;
    eng::Renderer* stillFrameRenderer_ = nullptr; // set while still frames are skipped
    bool drewLastFrame_ = false;
    std::function<void(long, float)> frameObserver_;
};

} // namespace app
