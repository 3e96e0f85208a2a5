#include "game/player/InputControl.h"

#include <cmath>
#include <optional>

#include "game/player/FPSPlayer.h"
#include "game/weapons/BulletMover.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/scene/Transform.h"
#include "platform/fps_kit/BodyWalker.h"
#include "platform/fps_kit/SmoothMouseLook.h"
#include "platform/fps_kit/WalkerInput.h"

namespace sniper {

namespace {

// The input names this record reads, as the input map declares them.
constexpr const char* kLeft = "Left";
constexpr const char* kRight = "Right";
constexpr const char* kForward = "Forward";
constexpr const char* kBack = "Back";
constexpr const char* kJump = "Jump";
constexpr const char* kSprint = "Sprint";
constexpr const char* kMoveX = "Horizontal";
constexpr const char* kMoveY = "Vertical";
constexpr const char* kLookX = "Horizontal1";
constexpr const char* kLookY = "Vertical1";
constexpr const char* kDpadX = "Xbox Dpad X";
constexpr const char* kDpadY = "Xbox Dpad Y";

// -1, 0 or 1; both buttons together cancel out.
float buttonAxis(bool negative, bool positive)
{
    if (negative == positive) {
        return 0.0f;
    }
    return positive ? 1.0f : -1.0f;
}

void push(bool& hold, bool& press, bool& state)
{
    hold = true;
    press = !state;
    state = true;
}

void clear(bool& hold, bool& press, bool& state)
{
    hold = false;
    press = false;
    state = false;
}

} // namespace

void InputControl::onStarted() { FPSPlayerComponent = getComponent<FPSPlayer>(); }

void InputControl::Sprint(bool b) { sprintHold = b; }

void InputControl::Jump(bool b) { jumpPress = b; }

float InputControl::AccelerateInput(float input) const
{
    return input * 0.25f * (std::fabs(input) * 4.0f) * time().smoothDeltaTime * 60.0f;
}

eng::Vec2 InputControl::applyDeadzone(eng::Vec2 stick) const
{
    const float length = std::sqrt(stick.x * stick.x + stick.y * stick.y);
    if (length < deadzone || length <= 0.0f) {
        return eng::Vec2(0.0f);
    }
    const float scale = (length - deadzone) / (1.0f - deadzone);
    return stick * (scale / length);
}

void InputControl::onFrame()
{
    if (!FPSPlayerComponent || FPSPlayerComponent->restarting) {
        fireHold = false;
        firePress = false;
        feedKit(false);
        return;
    }
    // The bullet camera is a shot's own moment: the player neither walks nor
    // looks round until it is over.
    if (BulletMover::inScene() > 0) {
        feedKit(false);
        return;
    }
    const eng::Input& in = engine().input();
    readButtons(in);
    readSticks(in);
    readDpadAxis(in.axis(kDpadX), {xboxDpadRightHold, xboxDpadRightPress, xbdpRstate},
                 {xboxDpadLeftHold, xboxDpadLeftPress, xbdpLstate});
    readDpadAxis(in.axis(kDpadY), {xboxDpadUpHold, xboxDpadUpPress, xbdpUstate},
                 {xboxDpadDownHold, xboxDpadDownPress, xbdpDstate});
    feedKit(!FPSPlayerComponent->isDead());
}

// Looked up every frame: the record holds no pointer that a removal could leave dangling.
void InputControl::feedKit(bool inControl)
{
    auto* look = gameObject().getComponentInChildren<eng::SmoothMouseLook>(true);
    if (look) {
        look->setLookInput(inControl ? eng::Vec2(lookX, lookY) : eng::Vec2(0.0f));
    }
    auto* walker = getComponent<eng::BodyWalker>();
    if (!walker) {
        return;
    }
    eng::WalkerInput body;
    if (inControl) {
        const eng::Input& in = engine().input();
        body.moveX = moveX;
        body.moveY = moveY;
        // The desktop's jump and run keys reach the body as the on-screen buttons do.
        body.jump = jumpPress || in.button(kJump);
        body.sprint = sprintHold || in.button(kSprint);
    }
    // Forwards is where the player looks; the body itself never turns.
    walker->setHeading(look ? std::optional<eng::Vec3>(look->transform().forward()) : std::nullopt);
    walker->setInput(body);
}

void InputControl::readButtons(const eng::Input& in)
{
    leftHold = in.button(kLeft);
    rightHold = in.button(kRight);
    forwardHold = in.button(kForward);
    backHold = in.button(kBack);
    moveXButton = buttonAxis(leftHold, rightHold);
    moveYButton = buttonAxis(backHold, forwardHold);
}

// A small deflection turns mostly through the raw value; the accelerated,
// dead-zoned term adds speed for a large one.
void InputControl::readSticks(const eng::Input& in)
{
    moveInput = applyDeadzone(eng::Vec2(in.axis(kMoveX), in.axis(kMoveY)));
    lookInput = applyDeadzone(eng::Vec2(in.axis(kLookX), in.axis(kLookY)));
    moveX = moveXButton + moveInput.x;
    moveY = moveYButton + moveInput.y;
    lookX = in.axisRaw(kLookX) + AccelerateInput(lookInput.x);
    lookY = in.axisRaw(kLookY) + AccelerateInput(lookInput.y);
}

// Rolling straight from one direction to the other also drops the other's
// press, so that a press never lasts longer than the frame it began on.
void InputControl::readDpadAxis(float value, DpadDirection positive, DpadDirection negative)
{
    if (value > 0.0f) {
        push(positive.hold, positive.press, positive.state);
        clear(negative.hold, negative.press, negative.state);
    } else if (value < 0.0f) {
        push(negative.hold, negative.press, negative.state);
        clear(positive.hold, positive.press, positive.state);
    } else {
        clear(positive.hold, positive.press, positive.state);
        clear(negative.hold, negative.press, negative.state);
    }
}

namespace {
const eng::Registration<InputControl> registration("InputControl", [](eng::TypeBuilder<InputControl>& t) {
    t.field("deadzone", &InputControl::deadzone).method("Sprint", &InputControl::Sprint).method("Jump", &InputControl::Jump);
    t.readsInput(eng::InputKind::Button, {kLeft, kRight, kForward, kBack, kJump, kSprint})
        .readsInput(eng::InputKind::Axis, {kMoveX, kMoveY, kLookX, kLookY, kDpadX, kDpadY});
});
} // namespace

} // namespace sniper
