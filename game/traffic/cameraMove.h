#pragma once

#include "platform/engine/scene/Component.h"

namespace sniper {

// A free-fly camera: "Mouse X" and "Mouse Y" turn it (yaw and pitch in
// degrees, summed in X and Y), "Vertical" and "Horizontal" fly it.
class cameraMove : public eng::Component {
public:
    float rSpeed = 3.0f;
    float mSpeed = 20.0f;
    float X = 0.0f;
    float Y = 0.0f;

protected:
    void onFrame() override;
};

} // namespace sniper
