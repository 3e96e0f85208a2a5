#include "platform/engine/render/FrameFence.h"

#include "platform/engine/render/detail/GlApi.h"

namespace eng {

namespace {
// A frame that takes longer than this is lost to the driver anyway; waiting
// on would only hang the game.
constexpr GLuint64 kWaitLimitNs = 1'000'000'000;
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
