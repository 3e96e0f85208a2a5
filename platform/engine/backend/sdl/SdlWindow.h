#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/input/Input.h"
#include "platform/engine/backend/sdl/SdlInput.h"
#include "platform/engine/render/FrameFence.h"
#include "platform/engine/render/FrameTarget.h"
#include "platform/engine/render/RenderSurface.h"

namespace eng {

struct WindowOptions {
    std::string title = "Sniper";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    // An OpenGL ES 3.0 context instead of desktop OpenGL 3.3 core, as a phone has.
#ifdef __EMSCRIPTEN__
    bool gles = true; // a browser's WebGL 2 is GLES 3 and nothing else
#else
    bool gles = false;
#endif
    // Every frame drawn into the frame target, so that the last one can be
    // read back at any time (the offscreen driver always does this).
    bool keepFrames = false;
};

// The game's window with its GL context: resizable, fullscreen on F11 or
// Alt+Enter, paused while another window has the focus. It works on a
// desktop, under Xvfb, and with SDL's "offscreen" video driver where there
// is no display at all. On a screen, frames are drawn straight into the
// window and shown by `present`; a frame that is to be read back is drawn
// into the frame target instead (always with the offscreen driver, or when
// asked for with `keepFrames` or `keepNextFrame`).
class SdlWindow : public RenderSurface {
public:
    // Nullptr, with an error line, when there is no window or GL context to be had.
    static std::unique_ptr<SdlWindow> open(const WindowOptions& options);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Handles every waiting event and writes this frame's input; `dt` is the
    // frame's real length. False once the window was closed.
    bool pumpEvents(Input& input, float dt);
    // SIGINT or SIGTERM once one came since a window opened (the window then
    // reads as closed), else 0.
    static int stopSignal();
    // Where the window's events go; tools inject theirs here too.
    SdlInput& devices() { return *input_; }
    // Whether the player is looking at the game; the game stands still otherwise.
    bool focused() const { return focused_ && !minimized_; }
    bool fullscreen() const { return fullscreen_; }
    // Whether the window holds the pointer now: the game asks for it
    // (Input::setCursorLocked) and the window has the focus.
    bool pointerCaptured() const { return cursorLocked_; }
    void setFullscreen(bool on);

    // The drawable size in pixels.
    Vec2 size() const override;
    bool gles() const override { return gles_; }
    // Whether `present` waits for the display; without it the game paces itself.
    bool vsynced() const;
    // Binds the window, or the frame target, for this frame's drawing.
    void beginDrawing() override;
    // The next frame goes into the frame target, for a screenshot after it.
    void keepNextFrame() { keepNext_ = true; }
    // Whether the window has been shown, uncovered or resized since the last
    // call, and so needs its picture drawn again even if nothing in it changed.
    bool takeRedrawRequest() { return std::exchange(redrawAsked_, false); }
    // Shows the frame, then waits until the frame before it has been drawn,
    // so that at most one frame is in flight while the next is built.
    void present();
    // Waits until the GL work asked for so far is done; for measurements.
    void finish() const;

    // The last frame drawn into the target as RGBA rows, top row first; and as a PNG file.
    std::vector<std::uint8_t> readPixels() const { return target_->readPixels(); }
    int pixelWidth() const { return target_->width(); }
    int pixelHeight() const { return target_->height(); }
    bool saveScreenshot(const std::filesystem::path& file) const;

private:
    SdlWindow(void* window, void* context, bool gles);
    void handleWindowEvent(const SDL_Event& event);
    void updateCapture(const Input& input);
    void applyCursorLock(bool locked);

    void* window_;  // SDL_Window
    void* context_; // SDL_GLContext
    bool gles_;
    bool focused_ = true; // the offscreen driver never reports focus
    bool minimized_ = false;
    bool fullscreen_ = false;
    bool cursorLocked_ = false;
    bool offscreen_ = false;
    bool keepFrames_ = true;
    bool keepNext_ = false;
    bool drawingToTarget_ = false;
    bool redrawAsked_ = false;
    // Owned by pointer so that they go before the GL context and SDL itself.
    std::unique_ptr<FrameTarget> target_;
    std::unique_ptr<SdlInput> input_;
    FrameFence inFlight_;
};

} // namespace eng
