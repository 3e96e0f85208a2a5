#pragma once

#include "platform/engine.h"

namespace eng {

// The first-person look: turns its object (the player's camera) by the look
// axes, yaw about the world's up and pitch within limits. Scenes keep it
// disabled until the mission is set up.
class SmoothMouseLook : public Component {
public:
    float sensitivity = 4.0f;
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    // Fraction of the remaining turn taken each frame; 1 is no smoothing.
    float smoothing = 0.5f;
    std::string horizontalAxis = "Mouse X";
    std::string verticalAxis = "Mouse Y";

protected:
    void onEnabled() override;
    void onFrame() override;

private:
    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
    float targetYaw_ = 0.0f;
    float targetPitch_ = 0.0f;
};

} // namespace eng
