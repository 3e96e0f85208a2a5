#pragma once

#include <glm/mat4x4.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace eng {

// A view into the scene. Of the enabled cameras on active objects, the one
// with the highest depth draws, so a map or bullet camera takes over by being
// enabled with a higher depth. It looks along its object's forward (+Z), with
// +X to the right of the picture and +Y up.
class Camera : public Component {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;

    // World to camera space, from the object's world position and rotation (its scale is ignored).
    glm::mat4 viewMatrix() const;
    // Camera space to GL clip space, for a picture of this width over height.
    glm::mat4 projectionMatrix(float aspect) const;
    // A world point in pixels from the top left of a picture of `screenSize`,
    // with z its distance in front of the camera (negative behind it).
    Vec3 worldToScreenPoint(const Vec3& world, const Vec2& screenSize) const;
};

} // namespace eng
