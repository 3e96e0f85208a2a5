#pragma once

#include "platform/engine/scene/Component.h"

namespace eng {

// A soft dark patch on the ground under its object, so that what stands
// there is seen to stand and not to hover. `radius` is across, `length`
// along the object's forward (0: round), both at the object's scale; it lies
// at the object's height, or on the ground surface where that is higher.
class ShadowBlob : public Component {
public:
    float radius = 0.6f;
    float length = 0.0f;
    float strength = 0.5f; // darkness at the middle, 0 to 1
};

} // namespace eng
