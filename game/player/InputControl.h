#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/core/Math.h"

namespace eng {
class Input;
} // namespace eng

namespace sniper {

class FPSPlayer;

// The player's input record, read every frame by the walker, the weapons,
// the zoom, the camera and the gun's aim. It fills movement and look from
// the two on-screen sticks ("Horizontal"/"Vertical" and "Horizontal1"/
// "Vertical1") and the buttons "Left", "Right", "Forward", "Back", with a
// radial dead zone on both sticks and a square-law boost on the look stick,
// and turns the controller's D-pad into hold and one-frame press flags. The
// action flags (fire, zoom, sprint, jump, gun change) belong to the HUD,
// which writes them from its buttons.
//
// The first-person kit's body and look cannot see the game, so the record
// hands them what it read each frame: movement, jump and sprint to the
// BodyWalker on this object, the look values to the SmoothMouseLook below
// it. A dead or restarting player gets nothing.
class InputControl : public eng::Component {
public:
    // The player component on this object, found at start.
    eng::ComponentRef<FPSPlayer> FPSPlayerComponent;

    // Written by the HUD; fire is also cleared here while the player restarts.
    bool fireHold = false;
    // Set by every press of fire and cleared by the weapon once it has looked:
    // a press let go again before the weapon's next frame still counts.
    bool firePress = false;
    bool jumpPress = false;
    bool sprintHold = false;
    bool zoomHold = false;
    // 1 while the gun-change button is down: the weapon set moves to the next gun.
    float mouseWheel = 0.0f;

    // Kit inputs nothing in the game sets: they stay false.
    bool reloadPress = false;
    bool fireModePress = false;
    bool jumpHold = false;
    bool crouchHold = false;
    bool proneHold = false;
    bool leanLeftHold = false;
    bool leanRightHold = false;
    bool useHold = false;
    bool holsterPress = false;
    bool dropPress = false;
    bool bulletTimePress = false;
    bool moveHold = false;
    bool movePress = false;
    bool throwHold = false;
    bool helpPress = false;
    bool pausePress = false;
    bool restartHold = false;
    bool exitHold = false;
    bool selectNextPress = false;
    bool selectPrevPress = false;
    bool selectWeap1Press = false;
    bool selectWeap2Press = false;
    bool selectWeap3Press = false;
    bool selectWeap4Press = false;
    bool selectWeap5Press = false;
    bool selectWeap6Press = false;
    bool selectWeap7Press = false;
    bool selectWeap8Press = false;
    bool selectWeap9Press = false;
    bool selectWeap0Press = false;

    bool leftHold = false;
    bool rightHold = false;
    bool forwardHold = false;
    bool backHold = false;
    float moveXButton = 0.0f;
    float moveYButton = 0.0f;

    // Radial dead zone of both sticks, as a fraction of full deflection.
    float deadzone = 0.25f;
    eng::Vec2 moveInput{0.0f};
    eng::Vec2 lookInput{0.0f};
    float moveX = 0.0f;
    float moveY = 0.0f;
    float lookX = 0.0f;
    float lookY = 0.0f;

    bool xboxDpadLeftHold = false;
    bool xboxDpadRightHold = false;
    bool xboxDpadUpHold = false;
    bool xboxDpadDownHold = false;
    // True on the first frame a direction is pushed.
    bool xboxDpadLeftPress = false;
    bool xboxDpadRightPress = false;
    bool xboxDpadUpPress = false;
    bool xboxDpadDownPress = false;
    // Edge memory for the press flags.
    bool xbdpLstate = false;
    bool xbdpRstate = false;
    bool xbdpUstate = false;
    bool xbdpDstate = false;

    // For a run control to bind.
    void Sprint(bool b);
    // For a jump control to bind: sets `jumpPress`.
    void Jump(bool b);
    // input x |input|, as a step of a 60-frames-per-second game.
    float AccelerateInput(float input) const;
    // A stick's vector with the radial dead zone taken out: 0 at its edge, 1 at full deflection.
    eng::Vec2 applyDeadzone(eng::Vec2 stick) const;

protected:
    void onStarted() override;
    void onFrame() override;

private:
    void feedKit(bool inControl);
    void readButtons(const eng::Input& in);
    void readSticks(const eng::Input& in);
    // One D-pad axis: `positive` for values above 0, `negative` below.
    struct DpadDirection {
        bool& hold;
        bool& press;
        bool& state;
    };
    static void readDpadAxis(float value, DpadDirection positive, DpadDirection negative);
};

} // namespace sniper
