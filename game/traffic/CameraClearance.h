#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"

namespace sniper {

class SmoothFollow1;

// After the chase camera on the same object has placed itself: when a wall
// stands between the point it follows and the camera, the camera is pulled
// in, level, to just short of the wall, so it never looks out of a building
// at the car. Its height is left alone, so the chase camera's easing carries
// on as if nothing had moved it. Colliders on `ignoredLayer` (the car's own)
// do not count.
class CameraClearance : public eng::Component {
public:
    eng::ComponentRef<SmoothFollow1> follow;
    int ignoredLayer = 8;
    // How far short of the wall the camera stops, in metres.
    float clearance = 0.4f;

protected:
    void onStarted() override;
    void onAfterFrame() override;
};

} // namespace sniper
