/*
 * Manages an OpenGL framebuffer with a colour and a depth renderbuffer, rebuilt when the requested
 * size changes. A frame starts in bindFrame, which picks this target or the window's buffer;
 * afterwards blitToWindow copies the colour out and readPixels fetches it to memory. The three GL
 * names and the stored size are set and cleared together, so a nonzero framebuffer_ outside bind
 * means a complete target of width_ by height_. The calls here, the destructor's included, need
 * the GL context that owns those names to be current.
 */
#include "platform/engine/render/FrameTarget.h"

#include <cstring>

#include "platform/engine/core/Log.h"
#include "platform/engine/render/detail/GlApi.h"

namespace eng {

FrameTarget::~FrameTarget() { release(); }

// Resets the names and the size as well as deleting, so a second call does nothing and the next
// bind builds afresh.
void FrameTarget::release()
{
    if (framebuffer_) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &color_);
        glDeleteRenderbuffers(1, &depth_);
    }
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool FrameTarget::bind(int width, int height)
{
    // The usual path once the size has settled: no allocation, just a rebind.
    if (framebuffer_ && width == width_ && height == height_) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        return true;
    }
    release();
    // A window may have no area, for instance while minimised. The old target is already gone by
    // now, so blitToWindow and readPixels do nothing until a later bind succeeds.
    if (width <= 0 || height <= 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::error("The offscreen frame buffer is incomplete; drawing straight to the window");
        // The size is stored only after this check, so a failed attempt leaves no half-made target
        // behind.
        release();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

bool FrameTarget::bindFrame(int width, int height, bool keep)
{
    // With keep false, bind is skipped and an existing target stays allocated with its last
    // picture.
    const bool toTarget = keep && bind(width, height);
    if (!toTarget) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // GL keeps the viewport apart from the framebuffer binding, so it has to be set for either
    // destination.
    glViewport(0, 0, width, height);
    return toTarget;
}

void FrameTarget::finishWork() { glFinish(); }

void FrameTarget::blitToWindow(int windowWidth, int windowHeight) const
{
    if (!framebuffer_) {
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Stretches when the window's size differs from the target's. Nearest sampling leaves pixels
    // unblended, and at equal sizes the copy is exact.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<std::uint8_t> FrameTarget::readPixels() const
{
    if (!framebuffer_) {
        return {};
    }
    const auto rowBytes = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // Rows are packed without padding, matching the rowBytes steps used below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL counts rows from the bottom; pictures and the interface from the top.
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // With a height of 3, output row 0 comes from GL row 2, row 1 from row 1 and row 2 from row 0.
    for (int y = 0; y < height_; ++y) {
        std::memcpy(&topDown[static_cast<std::size_t>(y) * rowBytes],
                    &bottomUp[static_cast<std::size_t>(height_ - 1 - y) * rowBytes], rowBytes);
    }
    return topDown;
}

} // namespace eng
