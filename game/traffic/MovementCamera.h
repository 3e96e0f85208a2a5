#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/ObjectRef.h"

namespace sniper {

// An orbit camera: circles the point where `target` stood when it started,
// at 20 degrees per second times `speedMove`.
class MovementCamera : public eng::Component {
public:
    eng::ObjectRef target;
    float speedMove = 1.0f;
    eng::Vec3 point{0.0f};

protected:
    void onStarted() override;
    void onFrame() override;
};

} // namespace sniper
