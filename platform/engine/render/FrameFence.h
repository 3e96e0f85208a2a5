#pragma once

namespace eng {

// Keeps at most one frame in flight behind the one being built. Without a
// wait, a driver that does not block in the swap (llvmpipe offscreen) queues
// frame after frame: memory grows and the picture shown lags ever further
// behind the input. Waiting for the whole pipeline to drain (glFinish) would
// bound it too, but then the next frame's CPU work could not overlap the
// current frame's rasterising.
class FrameFence {
public:
    FrameFence() = default;
    ~FrameFence();
    FrameFence(const FrameFence&) = delete;
    FrameFence& operator=(const FrameFence&) = delete;

    // Call once a frame has been handed to the driver: fences it, then waits
    // until the frame before it has been drawn.
    void frameSubmitted();
    // Forgets the fence without waiting; before the GL context goes.
    void release();

private:
    void* previous_ = nullptr; // the GLsync of the frame before
};

} // namespace eng
