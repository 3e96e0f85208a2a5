#pragma once

#include "platform/engine/scene/Component.h"

namespace sniper {

// Spins its object about its own Z axis by `rotationvalue` degrees a frame,
// scaled by the time scale, so coins stand still while the game is paused.
class RotateCoin : public eng::Component {
public:
    float rotationvalue = 0.0f;

protected:
    void onFrame() override;
};

} // namespace sniper
