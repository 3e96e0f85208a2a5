#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/core/Math.h"

namespace eng {

// The look of a scene's air: sky colours, fog and the ambient light. The first
// enabled one on an active object counts. Fog is exponential-squared with
// `fogDensity`, or linear from `fogStart` to `fogEnd` metres when `fogEnd` is
// beyond `fogStart`; with neither there is none.
class RenderSettings : public Component {
public:
    Color skyTop{0.32f, 0.52f, 0.82f, 1.0f};
    Color skyHorizon{0.74f, 0.84f, 0.93f, 1.0f};
    Color ambient{0.38f, 0.40f, 0.45f, 1.0f};
    Color fogColor{0.74f, 0.84f, 0.93f, 1.0f};
    float fogDensity = 0.0f;
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
};

} // namespace eng
