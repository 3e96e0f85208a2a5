#include "platform/engine/render/detail/ScaledSceneTarget.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/render/detail/GlApi.h"

namespace eng {

namespace {
// Below this the view is too coarse to aim with; the setting stops at a half.
constexpr float kMinScale = 0.25f;
} // namespace

bool ScaledSceneTarget::begin(int width, int height, float scale, int& scaledWidth, int& scaledHeight)
{
    if (!(scale < 1.0f) || !std::isfinite(scale)) {
        return false;
    }
    scale = std::max(scale, kMinScale);
    scaledWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    scaledHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous_);
    if (!target_.bind(scaledWidth, scaledHeight)) {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_));
        return false;
    }
    // The view draws its sky over every pixel, but a camera with a viewport leaves the rest.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

void ScaledSceneTarget::end(int width, int height)
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous_));
    glBlitFramebuffer(0, 0, target_.width(), target_.height(), 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_));
    glViewport(0, 0, width, height);
}

} // namespace eng
