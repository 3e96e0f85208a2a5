#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/core/Math.h"

namespace eng {

// The first-person look: turns its object (the player's camera) by the look
// axes, yaw about the world's up and pitch within limits. Scenes keep it
// disabled until the mission is set up.
//
// Besides the mouse's axes it takes a held look input from the game (the
// look stick of a touch screen or a controller, as the player's input record
// shapes it), which turns the view for as long as it is held.
class SmoothMouseLook : public Component {
public:
    float sensitivity = 4.0f;
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    // Fraction of the remaining turn taken each frame; 1 is no smoothing.
    float smoothing = 0.5f;
    std::string horizontalAxis = "Mouse X";
    std::string verticalAxis = "Mouse Y";
    // Degrees per 60th of a second for a held look input of 1.
    float stickSensitivity = 1.5f;

    // The held look input, x right and y up; it stays until it is set again.
    void setLookInput(Vec2 look);
    Vec2 lookInput() const { return lookInput_; }
    // Scales every turn; the zoom sets it to the share of the normal field of
    // view, so a target stays under the cross-hair at any zoom.
    void setSensitivityScale(float scale);
    float sensitivityScale() const { return sensitivityScale_; }
    // The player's own share of every turn, on top of the zoom's (0.2 to 3
    // as the game offers it), and whether up on the look turns the view down.
    void setPlayerSensitivity(float scale, bool invertY);
    float playerSensitivity() const { return playerSensitivity_; }
    bool invertedY() const { return invertY_; }
    // The mouse's part of this frame's turn in degrees: x to the right, y up.
    Vec2 mouseTurn() const { return mouseTurn_; }

    // The view's angles in degrees: yaw about the world's up, pitch down positive.
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    // Turns the view there at once, as a finished look would leave it (pitch within the limits).
    void setView(float yaw, float pitch);

protected:
    void onEnabled() override;
    void onFrame() override;

private:
    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
    float targetYaw_ = 0.0f;
    float targetPitch_ = 0.0f;
    Vec2 lookInput_{0.0f};
    float sensitivityScale_ = 1.0f;
    float playerSensitivity_ = 1.0f;
    bool invertY_ = false;
    Vec2 mouseTurn_{0.0f};
};

} // namespace eng
