#pragma once

#include <map>
#include <string>

#include "app/autoplay/FairPlay.h"
#include "platform/engine/core/Math.h"

namespace eng {
class SmoothMouseLook;
}

namespace app {

class FrameDriver;

// The bot's hand on the player's devices: it moves the mouse, presses its
// buttons and the keys, and touches the screens' controls, all through the
// same input path as a player's hand. The view never turns faster than the
// profile's cap.
class BotHand {
public:
    BotHand(FrameDriver& driver, HandProfile profile);

    const HandProfile& profile() const { return profile_; }

    // Moves the mouse this frame towards these view angles (degrees; pitch
    // down positive), no further than the cap allows in one frame. Call once
    // a frame, before it runs; a frame without a call leaves the mouse still.
    void turnToward(float yaw, float pitch, float frameSeconds);
    void holdStill();
    // The turn asked of the view in the last call, in degrees: x yaw, y pitch.
    eng::Vec2 lastTurn() const { return lastTurn_; }
    // Where the hand has sent the view, which the view follows within a frame or two.
    float aimedYaw() const { return yaw_; }
    float aimedPitch() const { return pitch_; }

    // An axis of the input map held at `value` until the next call for it, as a pad's stick or trigger would.
    void hold(const std::string& axisName, float value);
    // "left" or "right".
    void mouseButton(const std::string& button, bool down);
    void key(const std::string& name, bool down);
    // A finger on the control's centre, for a frame, then lifted: false when
    // no such control is there to touch.
    bool tap(const std::string& control);
    // Lets go of every button and key held.
    void letGo();

private:
    eng::SmoothMouseLook* view() const;

    FrameDriver& driver_;
    HandProfile profile_;
    bool aiming_ = false;
    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
    float seenYaw_ = 0.0f;
    float seenPitch_ = 0.0f;
    eng::Vec2 lastTurn_{0.0f};
    std::map<std::string, bool> held_;
    // Whether the window held the pointer when each mouse button was last sent: a free pointer's buttons go to the screen.
    std::map<std::string, bool> sentCaptured_;
    int nextFinger_ = 100;
};

} // namespace app
