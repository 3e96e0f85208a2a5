#pragma once

#include <cstdint>
#include <vector>

namespace eng {

// An offscreen colour and depth buffer the size of the window. Every frame
// is drawn here and then copied to the window, so the last frame can be read
// back at any time, and reading from it is about twice as fast as from the
// window's own buffer.
class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Binds it for drawing, (re)made at this size when that changed. False
    // when the driver cannot make one; then drawing goes to the window.
    bool bind(int width, int height);
    // Binds where a frame of this size is drawn, with a viewport over all of
    // it: this target when `keep` asks for it and can be had, else the
    // window's own buffer. True when the frame goes into this target.
    bool bindFrame(int width, int height, bool keep);
    // Copies the picture to the window's back buffer.
    void blitToWindow(int windowWidth, int windowHeight) const;
    // The picture as RGBA rows, top row first; empty before the first frame.
    std::vector<std::uint8_t> readPixels() const;
    // Waits until the GL work asked for so far is done; for measurements.
    static void finishWork();

    unsigned framebuffer() const { return framebuffer_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void release();

    unsigned framebuffer_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

} // namespace eng
