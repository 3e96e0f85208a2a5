/*
 * Turns the bots' wishes into input events injected into the driver's devices. For the view it
 * keeps an estimate of the angle the look is heading for, limits the turn to the profile's speed
 * and converts degrees into mouse units. Buttons and keys are remembered by name, so repeated
 * calls send nothing new and letGo() knows what to lift. Injected input is read when the driver
 * next runs a frame, a step that tap() takes itself.
 */
#include "app/autoplay/BotHand.h"

#include <algorithm>
#include <cmath>

#include "app/FrameDriver.h"
#include "platform/engine/backend/sdl/SdlInput.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/input/InputEvent.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/UiSystem.h"
#include "platform/engine/ui/Widget.h"
#include "platform/fps_kit/SmoothMouseLook.h"

namespace app {

namespace {

// A view that has drifted this far from where the hand sent it was turned by
// something else (a new mission's start): the hand starts again from there.
constexpr float kLostTrack = 20.0f;

void axis(FrameDriver& driver, const char* name, float value)
{
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::Axis;
    e.name = name;
    e.value = value;
    driver.devices().inject(e);
}

} // namespace

BotHand::BotHand(FrameDriver& driver, HandProfile profile) : driver_(driver), profile_(std::move(profile)) {}

// Looked up on each call, since scenes change; a disabled look counts as none.
eng::SmoothMouseLook* BotHand::view() const
{
    eng::Engine& engine = driver_.engine();
    auto* look = engine.hasScene() ? engine.scene().findComponent<eng::SmoothMouseLook>() : nullptr;
    return look && look->enabled() ? look : nullptr;
}

void BotHand::turnToward(float yaw, float pitch, float frameSeconds)
{
    eng::SmoothMouseLook* look = view();
    if (!look) {
        holdStill();
        return;
    }
    // On the first turn, or after a jump of over 20 degrees, the estimate starts from the angles
    // the look has now.
    if (!aiming_ || std::abs(eng::deltaAngle(yaw_, look->yaw())) > kLostTrack ||
        std::abs(pitch_ - look->pitch()) > kLostTrack) {
        yaw_ = look->yaw();
        pitch_ = look->pitch();
        aiming_ = true;
    } else {
        // Where the view is heading, read from how far it moved in the last
        // frame: the look closes a fixed share of the way each frame. A zoom
        // that changed the feel mid-turn is thus caught at once.
        const float share = std::clamp(look->smoothing, 0.05f, 1.0f);
        // If the view went from 10 to 12 degrees with a share of 0.5, it is heading for 10 + 2 /
        // 0.5 = 14. The lower bound of 0.05 on the share keeps the division from blowing up.
        yaw_ = seenYaw_ + eng::deltaAngle(seenYaw_, look->yaw()) / share;
        pitch_ = seenPitch_ + (look->pitch() - seenPitch_) / share;
    }
    seenYaw_ = look->yaw();
    seenPitch_ = look->pitch();
    // The look's limits count up as positive while pitch here counts down, so they swap and change
    // sign: -60 to 50 becomes -50 to 60.
    const float lowest = -look->maximumY, highest = -look->minimumY;
    const eng::Vec2 wanted(eng::deltaAngle(yaw_, yaw), std::clamp(pitch, lowest, highest) - pitch_);
    lastTurn_ = FairPlay::cappedTurn(wanted, profile_.turnDegreesPerSecond, frameSeconds);
    yaw_ += lastTurn_.x;
    pitch_ += lastTurn_.y;
    // The mouse moves as far as the look's feel asks for that turn.
    const float degreesPerUnit = look->sensitivity * look->sensitivityScale() * look->playerSensitivity();
    // With no sensitivity no mouse movement would turn the view, and the division below would
    // fail.
    if (degreesPerUnit <= 0.0f) {
        holdStill();
        return;
    }
    const float up = look->invertedY() ? 1.0f : -1.0f;
    // A turn of 3 degrees at 1.5 degrees per unit moves the mouse 2 units.
    axis(driver_, "Mouse X", lastTurn_.x / degreesPerUnit);
    axis(driver_, "Mouse Y", up * lastTurn_.y / degreesPerUnit);
}

void BotHand::holdStill()
{
    lastTurn_ = eng::Vec2(0.0f);
    axis(driver_, "Mouse X", 0.0f);
    axis(driver_, "Mouse Y", 0.0f);
    // Without a view the estimate is worthless, so the next turn starts afresh from the look's own
    // angles.
    if (!view()) {
        aiming_ = false;
    }
}

void BotHand::hold(const std::string& axisName, float value) { axis(driver_, axisName.c_str(), value); }

void BotHand::mouseButton(const std::string& button, bool down)
{
    bool& held = held_["mouse " + button];
    bool& captured = sentCaptured_[button];
    const bool capturedNow = driver_.engine().input().cursorLocked();
    // A button still held is sent again when the pointer has been captured or freed since, so that
    // the press reaches the side that now takes it.
    if (held == down && captured == capturedNow) {
        return;
    }
    held = down;
    captured = capturedNow;
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::MouseButton;
    e.name = button;
    e.held = down;
    e.position = driver_.engine().input().pointerPosition();
    driver_.devices().inject(e);
}

void BotHand::key(const std::string& name, bool down)
{
    // A key not met before starts as up, so releasing it sends nothing.
    bool& held = held_["key " + name];
    if (held == down) {
        return;
    }
    held = down;
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::Key;
    e.name = eng::SdlInput::inputKeyName(name);
    e.held = down;
    driver_.devices().inject(e);
}

bool BotHand::tap(const std::string& control)
{
    eng::Engine& engine = driver_.engine();
    auto* ui = engine.subsystem<eng::UiSystem>();
    eng::Widget* widget = ui && engine.hasScene() ? ui->findControl(engine.scene(), control) : nullptr;
    if (!widget) {
        return false;
    }
    const eng::Rect r = widget->screenRect();
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::Finger;
    // A new id for each tap keeps one touch from being taken for the last; the lift below reuses
    // it.
    e.id = nextFinger_++;
    e.position = eng::Vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    e.held = true;
    driver_.devices().inject(e);
    // The frame has to run between touch and lift, or the control would get both in the same
    // frame.
    driver_.step();
    e.held = false;
    driver_.devices().inject(e);
    return true;
}

void BotHand::letGo()
{
    // The calls below write to entries that are already in the map, so nothing is inserted or
    // erased while it is walked. The prefixes tell the two kinds apart: "mouse " is 6 characters,
    // "key " is 4.
    for (auto& [name, held] : held_) {
        if (!held) {
            continue;
        }
        if (name.rfind("mouse ", 0) == 0) {
            mouseButton(name.substr(6), false);
        } else {
            key(name.substr(4), false);
        }
    }
    holdStill();
}

} // namespace app
