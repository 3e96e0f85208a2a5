#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/core/Math.h"

namespace eng {

enum class LightType { Directional, Point, Spot };

// A light on its object. A directional light shines along the object's
// forward wherever it is; point and spot lights reach `range` metres, a spot
// only within `spotAngle` degrees of its forward. Game code switches lights
// with `setEnabled` and may change `intensity` every frame. In scene files
// the kind is "lightType": "directional", "point" or "spot".
class Light : public Component {
public:
    LightType type = LightType::Directional;
    float intensity = 1.0f;
    Color color = Color::white();
    float range = 10.0f;
    float spotAngle = 30.0f;
};

} // namespace eng
