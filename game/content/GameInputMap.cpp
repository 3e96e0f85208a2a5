#include "platform/engine/input/InputAxis.h"
#include "platform/engine/input/InputButton.h"
#include "platform/engine/input/InputMap.h"

namespace sniper {

namespace {

using eng::InputAxis;
using eng::InputButton;
using eng::MouseAxis;
using eng::MouseButton;
using eng::PadAxis;
using eng::PadButton;
using eng::TouchControl;

// Every axis and button the game reads, one line each, with its default
// bindings for the keyboard, the mouse, a game pad and the on-screen sticks.
// A scene whose components read or publish a name missing here fails to load.
const eng::InputMapRegistration registration({
    // The move stick.
    InputAxis("Horizontal").keys("a", "d").keys("left", "right").pad(PadAxis::LeftX).touch(TouchControl::StickX),
    InputAxis("Vertical").keys("s", "w").keys("down", "up").pad(PadAxis::LeftY).touch(TouchControl::StickY),
    // The look stick.
    InputAxis("Horizontal1").pad(PadAxis::RightX).touch(TouchControl::StickX),
    InputAxis("Vertical1").pad(PadAxis::RightY).touch(TouchControl::StickY),
    InputAxis("Mouse X").mouse(MouseAxis::X),
    InputAxis("Mouse Y").mouse(MouseAxis::Y),
    InputAxis("Xbox Dpad X").pad(PadButton::DpadLeft, PadButton::DpadRight),
    InputAxis("Xbox Dpad Y").pad(PadButton::DpadDown, PadButton::DpadUp),
    InputButton("Jump").key("space").pad(PadButton::A),
    InputButton("Sprint").key("left shift").key("right shift").pad(PadButton::LeftStick),
    // The player's four movement buttons: the arrows and the pad's D-pad
    // (the arrows drive the move stick's axes too, for the other scenes).
    InputButton("Left").key("left").pad(PadButton::DpadLeft),
    InputButton("Right").key("right").pad(PadButton::DpadRight),
    InputButton("Forward").key("up").pad(PadButton::DpadUp),
    InputButton("Back").key("down").pad(PadButton::DpadDown),
    // The gun: they work the HUD as its buttons do.
    InputButton("Fire1").mouse(MouseButton::Left).pad(PadAxis::RightTrigger),
    InputButton("Fire2").mouse(MouseButton::Right).pad(PadAxis::LeftTrigger),
    InputButton("Reload").key("r").pad(PadButton::X),
    InputButton("GunChange").key("q").mouse(MouseButton::Wheel).pad(PadButton::Y),
    // Uses the pickup the player looks at once more.
    InputButton("Use").key("e").pad(PadButton::B),
    // The screens' keys: Cancel pauses a mission and resumes it (a phone's
    // back key arrives as "ac back"); Submit presses a screen's default control.
    InputButton("Cancel").key("escape").key("ac back").pad(PadButton::Start),
    InputButton("Submit").key("return").key("keypad enter"),
    // The front end's way back: a menu's exit dialogue, or the screen before.
    // A pad's B is the usual back button there; in a mission it uses a pickup.
    InputButton("MenuBack").key("escape").key("ac back").pad(PadButton::B),
    // The front end's focus: the arrows, the D-pad or the left stick move it
    // between a screen's buttons, and Return, Space or a pad's A presses one.
    // The arrows are buttons, so that a key tapped within one frame still moves it.
    InputButton("MenuLeft").key("left").pad(PadButton::DpadLeft),
    InputButton("MenuRight").key("right").pad(PadButton::DpadRight),
    InputButton("MenuUp").key("up").pad(PadButton::DpadUp),
    InputButton("MenuDown").key("down").pad(PadButton::DpadDown),
    InputAxis("MenuX").pad(PadAxis::LeftX),
    InputAxis("MenuY").pad(PadAxis::LeftY),
    InputButton("MenuPress").key("return").key("keypad enter").key("space").pad(PadButton::A),
    // A car's pedals on a pad's triggers and its handbrake; the keys drive it
    // through "Vertical" and steer it through "Horizontal". Ctrl is the
    // reverse pedal: it brakes a car going forwards and then backs it up.
    InputAxis("Throttle").pad(PadAxis::RightTrigger),
    InputAxis("Brake").pad(PadAxis::LeftTrigger),
    InputButton("Handbrake").key("space").pad(PadButton::B),
    InputButton("Reverse").key("left ctrl").key("right ctrl"),
});

} // namespace

} // namespace sniper
