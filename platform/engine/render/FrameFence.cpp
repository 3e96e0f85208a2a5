#include "platform/engine/render/FrameFence.h"

#include "platform/engine/render/detail/GlApi.h"

namespace eng {

namespace {
#ifdef __EMSCRIPTEN__
// WebGL never blocks on a fence (its longest wait is 0), and the browser
// keeps its own frames in flight; the fence only flushes there.
constexpr GLuint64 kWaitLimitNs = 0;
#else
// A frame that takes longer than this is lost to the driver anyway; waiting
// on would only hang the game.
constexpr GLuint64 kWaitLimitNs = 1'000'000'000;
#endif
} // namespace

FrameFence::~FrameFence() { release(); }

void FrameFence::frameSubmitted()
{
    GLsync current = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (previous_ != nullptr) {
        auto* previous = static_cast<GLsync>(previous_);
        glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitLimitNs);
        glDeleteSync(previous);
    }
    previous_ = current;
}

void FrameFence::release()
{
    if (previous_ != nullptr) {
        glDeleteSync(static_cast<GLsync>(previous_));
        previous_ = nullptr;
    }
}

} // namespace eng
