#include "platform/engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Registration.h"

namespace eng {

namespace {

const Registration<Camera> registration("Camera", [](TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth);
});

} // namespace

glm::mat4 Camera::viewMatrix() const
{
    const Transform& t = transform();
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix(float aspect) const
{
    // Scene data may hold nonsense; a picture must still come out.
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    const float nearPlane = std::max(nearClipPlane, 0.001f);
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    // Left-handed: camera space looks along +Z, as the world does.
    return glm::perspectiveLH_NO(glm::radians(fov), std::max(aspect, 1e-3f), nearPlane, farPlane);
}

Vec3 Camera::worldToScreenPoint(const Vec3& world, const Vec2& screenSize) const
{
    const glm::vec4 eye = viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix(screenSize.x / std::max(screenSize.y, 1.0f)) * eye;
    const float w = std::abs(clip.w) < 1e-6f ? 1e-6f : clip.w;
    const float x = (clip.x / w * 0.5f + 0.5f) * screenSize.x;
    const float y = (0.5f - clip.y / w * 0.5f) * screenSize.y;
    return {x, y, eye.z};
}

} // namespace eng
