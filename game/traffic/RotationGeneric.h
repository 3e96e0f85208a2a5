#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/core/Math.h"

namespace sniper {

// Spins its object about its own axes by `axesToRotate` times `speed` degrees every frame.
class RotationGeneric : public eng::Component {
public:
    eng::Vec3 axesToRotate{0.0f};
    float speed = 0.0f;

protected:
    void onFrame() override;
};

} // namespace sniper
