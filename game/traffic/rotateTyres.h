#pragma once

#include "platform/engine/scene/Component.h"

namespace sniper {

// Spins its object about its own X axis by `speed` degrees every frame, paused or not.
class rotateTyres : public eng::Component {
public:
    float speed = 50.0f;

protected:
    void onFrame() override;
};

} // namespace sniper
