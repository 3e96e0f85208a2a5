/*
 * Turns a camera's fields and its object's pose into the view and projection matrices, the pixel
 * rectangle it draws to, and the screen position of a world point. The last is built from both
 * matrices, so it follows the same limits on bad values as the picture. The fields are also
 * registered by name here, with checks that refuse sizes of 0 or below.
 */
#include "platform/engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/scene/Registration.h"

namespace eng {

namespace {

const Registration<Camera> registration("Camera", [](TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth)
        .field("viewportPosition", &Camera::viewportPosition)
        .field("viewportSize", &Camera::viewportSize, [](const Vec2& size) {
            // The negated test refuses NaN as well as 0 and negative sizes.
            if (!(size.x > 0.0f && size.y > 0.0f)) {
                throw FieldError(fmt::format("viewportSize must be above 0 both ways, found [{}, {}]", size.x, size.y));
            }
        })
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize, [](float size) {
            if (!(size > 0.0f)) {
                throw FieldError(fmt::format("orthographicSize must be above 0, found {}", size));
            }
        });
});

} // namespace

glm::mat4 Camera::viewMatrix() const
{
    const Transform& t = transform();
    // Scale is left out so that camera space keeps world units, and depths read from it are true
    // distances.
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix(float aspect) const
{
    // Scene data may hold nonsense; a picture must still come out.
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    const float nearPlane = std::max(nearClipPlane, 0.001f);
    // The planes must not coincide, or the projection would divide by zero. A near of 0.3 with a
    // far of 0.1 gives a far of 0.3003.
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    if (orthographic) {
        // The size is half the picture's height: 10 at an aspect of 1.5 shows 30 across and 20
        // high.
        const float h = std::max(orthographicSize, 1e-3f);
        const float w = h * std::max(aspect, 1e-3f);
        return glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
    }
    // Left-handed: camera space looks along +Z, as the world does.
    return glm::perspectiveLH_NO(glm::radians(fov), std::max(aspect, 1e-3f), nearPlane, farPlane);
}

bool Camera::fillsWindow() const
{
    return viewportPosition.x <= 0.0f && viewportPosition.y <= 0.0f && viewportPosition.x + viewportSize.x >= 1.0f &&
           viewportPosition.y + viewportSize.y >= 1.0f;
}

Rect Camera::viewportIn(const Vec2& windowSize) const
{
    const float x0 = std::clamp(viewportPosition.x, 0.0f, 1.0f) * windowSize.x;
    const float y0 = std::clamp(viewportPosition.y, 0.0f, 1.0f) * windowSize.y;
    const float x1 = std::clamp(viewportPosition.x + viewportSize.x, 0.0f, 1.0f) * windowSize.x;
    const float y1 = std::clamp(viewportPosition.y + viewportSize.y, 0.0f, 1.0f) * windowSize.y;
    // Edges are rounded rather than sizes, so neighbouring viewports meet without a gap. Two
    // halves of a 101 pixel window become 51 and 50 wide.
    return Rect{std::round(x0), std::round(y0), std::round(x1) - std::round(x0), std::round(y1) - std::round(y0)};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world, const Vec2& screenSize) const
{
    const glm::vec4 eye = viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix(screenSize.x / std::max(screenSize.y, 1.0f)) * eye;
    // In perspective, w is the depth, near 0 for a point level with the camera. Behind it w is
    // negative and the position comes out mirrored, so callers need to check z.
    const float w = std::abs(clip.w) < 1e-6f ? 1e-6f : clip.w;
    const float x = (clip.x / w * 0.5f + 0.5f) * screenSize.x;
    // Clip space points up and pixels count down, hence the flip: 0.5 on a 600 pixel height lands
    // at 150.
    const float y = (0.5f - clip.y / w * 0.5f) * screenSize.y;
    return {x, y, eye.z};
}

} // namespace eng
