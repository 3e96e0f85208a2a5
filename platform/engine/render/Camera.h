#pragma once

#include <glm/mat4x4.hpp>

#include "platform/engine/scene/Component.h"
#include "platform/engine/ui/Gui.h"
#include "platform/engine/core/Math.h"

namespace eng {

// A view into the scene. Cameras draw in order of depth, each into its
// viewport. One that fills the window hides every camera of lower depth, so
// a map or bullet camera takes over by being enabled with a higher depth,
// and a mini-map is a small viewport of higher depth above the main view. A
// camera looks along its object's forward (+Z), with +X to the right of the
// picture and +Y up.
class Camera : public Component {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    // Where the picture goes, in fractions of the window from its top left.
    Vec2 viewportPosition{0.0f, 0.0f};
    Vec2 viewportSize{1.0f, 1.0f};
    // A parallel view (maps) that shows `orthographicSize` metres above and below its middle.
    bool orthographic = false;
    float orthographicSize = 10.0f;

    bool fillsWindow() const;
    // The viewport in pixels of a window of `windowSize`, clipped to it: x, y
    // from the top left, width, height.
    Rect viewportIn(const Vec2& windowSize) const;

    // World to camera space, from the object's world position and rotation (its scale is ignored).
    glm::mat4 viewMatrix() const;
    // Camera space to GL clip space, for a picture of this width over height.
    glm::mat4 projectionMatrix(float aspect) const;
    // A world point in pixels from the top left of a picture of `screenSize`,
    // with z its distance in front of the camera (negative behind it).
    Vec3 worldToScreenPoint(const Vec3& world, const Vec2& screenSize) const;
};

} // namespace eng
