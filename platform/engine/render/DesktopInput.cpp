#include "platform/engine/render/DesktopInput.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <SDL.h>

#include "platform/engine/Log.h"

namespace eng {

namespace {

// SDL's own key names, lower case, are the names the game asks for:
// "space", "escape", "f12", "left shift", "up", "return", "w".
std::string keyName(SDL_Keycode sym)
{
    std::string name = SDL_GetKeyName(sym);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

float stickValue(Sint16 raw) { return std::max(-1.0f, static_cast<float>(raw) / 32767.0f); }

constexpr Uint32 kRumbleMilliseconds = 250;

} // namespace

DesktopInput::DesktopInput() = default;

DesktopInput::~DesktopInput()
{
    for (auto& [id, pad] : pads_) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
    }
}

void DesktopInput::handle(const SDL_Event& event, Vec2 windowSize)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        handleKey(event);
        break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        handleMouse(event);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(event, windowSize);
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        handleController(event);
        break;
    default:
        return;
    }
    updateButtons();
}

void DesktopInput::handleKey(const SDL_Event& event)
{
    if (event.key.repeat) {
        return;
    }
    std::string name = keyName(event.key.keysym.sym);
    if (name.empty()) {
        return;
    }
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.name = std::move(name);
    e.held = event.type == SDL_KEYDOWN;
    inject(e);
}

void DesktopInput::handleMouse(const SDL_Event& event)
{
    InputEvent e;
    if (event.type == SDL_MOUSEMOTION) {
        e.kind = InputEvent::Kind::PointerMove;
        e.position = Vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        e.motion = Vec2(static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel));
        e.fromTouch = event.motion.which == SDL_TOUCH_MOUSEID;
    } else if (event.button.button == SDL_BUTTON_LEFT || event.button.button == SDL_BUTTON_RIGHT) {
        e.kind = InputEvent::Kind::MouseButton;
        e.name = event.button.button == SDL_BUTTON_LEFT ? "left" : "right";
        e.held = event.type == SDL_MOUSEBUTTONDOWN;
        e.position = Vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        e.fromTouch = event.button.which == SDL_TOUCH_MOUSEID;
    } else {
        return;
    }
    inject(e);
}

void DesktopInput::handleFinger(const SDL_Event& event, Vec2 windowSize)
{
    InputEvent e;
    e.kind = InputEvent::Kind::Finger;
    // Finger ids are small counters on every platform SDL knows.
    e.id = static_cast<int>(event.tfinger.fingerId);
    e.position = Vec2(event.tfinger.x * windowSize.x, event.tfinger.y * windowSize.y);
    e.held = event.type != SDL_FINGERUP;
    inject(e);
}

void DesktopInput::inject(const InputEvent& event)
{
    if (observer_) {
        observer_(event);
    }
    switch (event.kind) {
    case InputEvent::Kind::Key:
        keyChanged(event);
        break;
    case InputEvent::Kind::MouseButton:
        mouseButtonChanged(event);
        break;
    case InputEvent::Kind::PointerMove:
        // SDL turns fingers into a mouse as well: that moves the pointer, but
        // only a real mouse looks around and fires.
        pointer_ = event.position;
        if (!event.fromTouch) {
            motion_ += event.motion;
        }
        return; // moving changes no button
    case InputEvent::Kind::Finger:
        fingerChanged(event);
        break;
    case InputEvent::Kind::Axis:
        heldAxes_[event.name] = event.value;
        return;
    }
    updateButtons();
}

void DesktopInput::keyChanged(const InputEvent& event)
{
    const std::string name = inputKeyName(event.name);
    if (event.held) {
        keysHeld_.insert(name);
    } else {
        keysHeld_.erase(name);
    }
    keyChanges_.push_back({name, event.held});
}

void DesktopInput::mouseButtonChanged(const InputEvent& event)
{
    pointer_ = event.position;
    const bool left = event.name == "left";
    if (left) {
        pointerHeld_ = event.held;
        pointerChanges_.push_back({0, pointer_, event.held});
    }
    if (event.fromTouch) {
        return;
    }
    (left ? leftMouse_ : rightMouse_) = event.held;
}

void DesktopInput::fingerChanged(const InputEvent& event)
{
    if (event.held) {
        fingersDown_[event.id] = event.position;
    } else {
        fingersDown_.erase(event.id);
    }
    fingerChanges_.push_back({event.id, event.position, event.held});
}

bool DesktopInput::isKeyName(const std::string& name)
{
    return !name.empty() && SDL_GetKeyFromName(name.c_str()) != SDLK_UNKNOWN;
}

std::string DesktopInput::inputKeyName(const std::string& name)
{
    const SDL_Keycode sym = SDL_GetKeyFromName(name.c_str());
    return sym == SDLK_UNKNOWN ? name : keyName(sym);
}

void DesktopInput::handleController(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        openController(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        closeController(event.cdevice.which);
        break;
    case SDL_CONTROLLERAXISMOTION: {
        auto it = pads_.find(event.caxis.which);
        if (it != pads_.end() && event.caxis.axis < SDL_CONTROLLER_AXIS_MAX) {
            it->second.axes[event.caxis.axis] = stickValue(event.caxis.value);
        }
        break;
    }
    default: {
        auto it = pads_.find(event.cbutton.which);
        if (it == pads_.end()) {
            break;
        }
        const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
        if (event.cbutton.button == SDL_CONTROLLER_BUTTON_A) {
            it->second.jump = down;
        } else if (event.cbutton.button == SDL_CONTROLLER_BUTTON_LEFTSTICK) {
            it->second.sprint = down;
        }
        break;
    }
    }
}

void DesktopInput::openController(int deviceIndex)
{
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::warning(std::string("A game controller could not be opened: ") + SDL_GetError());
        return;
    }
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (pads_.count(id)) {
        SDL_GameControllerClose(controller); // SDL reports pads present at start-up twice
        return;
    }
    pads_[id].controller = controller;
    Log::info(std::string("Game controller connected: ") + SDL_GameControllerName(controller));
}

void DesktopInput::closeController(int instanceId)
{
    auto it = pads_.find(instanceId);
    if (it != pads_.end()) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second.controller));
        pads_.erase(it);
    }
}

float DesktopInput::padAxis(int axis) const
{
    float best = 0.0f;
    for (const auto& [id, pad] : pads_) {
        const float v = pad.axes[axis];
        if (std::abs(v) > std::abs(best)) {
            best = v;
        }
    }
    if (std::abs(best) < kDeadZone) {
        return 0.0f;
    }
    return std::copysign((std::abs(best) - kDeadZone) / (1.0f - kDeadZone), best);
}

bool DesktopInput::padTrigger(int axis) const { return padAxis(axis) > 0.5f; }

float DesktopInput::keyAxis(const char* negA, const char* negB, const char* posA, const char* posB) const
{
    const bool neg = keysHeld_.count(negA) || keysHeld_.count(negB);
    const bool pos = keysHeld_.count(posA) || keysHeld_.count(posB);
    return static_cast<float>(pos) - static_cast<float>(neg);
}

void DesktopInput::updateButtons()
{
    bool jump = keysHeld_.count("space") > 0;
    bool sprint = keysHeld_.count("left shift") > 0 || keysHeld_.count("right shift") > 0;
    for (const auto& [id, pad] : pads_) {
        jump = jump || pad.jump;
        sprint = sprint || pad.sprint;
    }
    const std::pair<const char*, bool> now[] = {
        {"Fire1", leftMouse_ || padTrigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT)},
        {"Fire2", rightMouse_ || padTrigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT)},
        {"Jump", jump},
        {"Sprint", sprint},
    };
    for (const auto& [name, held] : now) {
        bool& last = buttons_[name];
        if (last != held) {
            last = held;
            buttonChanges_.push_back({name, held});
        }
    }
}

float DesktopInput::smooth(float current, float target, float dt)
{
    // Turning round starts from the middle, as a player expects of a stick.
    if (target != 0.0f && current != 0.0f && (target > 0.0f) != (current > 0.0f)) {
        current = 0.0f;
    }
    const float step = kAxisSensitivity * std::max(0.0f, dt);
    if (std::abs(target - current) <= step) {
        return target;
    }
    return current + std::copysign(step, target - current);
}

void DesktopInput::publish(Input& input, float dt)
{
    for (const Change& c : keyChanges_) {
        input.setKey(c.name, c.held);
    }
    for (const Change& c : buttonChanges_) {
        input.setButton(c.name, c.held);
    }
    for (const PointChange& c : pointerChanges_) {
        input.setPointerPosition(c.position);
        input.setPointerHeld(c.held);
    }
    input.setPointerPosition(pointer_);
    for (const PointChange& c : fingerChanges_) {
        input.setTouch(c.id, c.position, c.held);
    }
    keyChanges_.clear();
    buttonChanges_.clear();
    pointerChanges_.clear();
    fingerChanges_.clear();

    const float keyH = keyAxis("a", "left", "d", "right");
    const float keyV = keyAxis("s", "down", "w", "up");
    horizontal_ = smooth(horizontal_, keyH, dt);
    vertical_ = smooth(vertical_, keyV, dt);
    const float padH = padAxis(SDL_CONTROLLER_AXIS_LEFTX);
    const float padV = -padAxis(SDL_CONTROLLER_AXIS_LEFTY);
    auto pick = [](float a, float b) { return std::abs(a) >= std::abs(b) ? a : b; };
    publishStick(input, "Horizontal", pick(horizontal_, padH), keyH != 0.0f ? keyH : padH);
    publishStick(input, "Vertical", pick(vertical_, padV), keyV != 0.0f ? keyV : padV);
    const float lookH = padAxis(SDL_CONTROLLER_AXIS_RIGHTX);
    const float lookV = -padAxis(SDL_CONTROLLER_AXIS_RIGHTY);
    publishStick(input, "Horizontal1", lookH, lookH);
    publishStick(input, "Vertical1", lookV, lookV);

    input.setLookDelta(motion_);
    input.setAxis("Mouse X", motion_.x * kMouseScale);
    input.setAxis("Mouse Y", -motion_.y * kMouseScale);
    motion_ = Vec2(0.0f);
    for (const auto& [name, value] : heldAxes_) {
        input.setAxis(name, value);
    }
    // An axis let go to 0 is written once and left to the devices again.
    std::erase_if(heldAxes_, [](const auto& entry) { return entry.second == 0.0f; });

    if (input.vibrations() > vibrationsSeen_) {
        playRumble();
    }
    vibrationsSeen_ = input.vibrations();
}

// The on-screen sticks publish the same axes: a resting keyboard or pad
// writes its 0 once, on letting go, and otherwise leaves the axis to them.
void DesktopInput::publishStick(Input& input, const char* name, float smoothed, float raw)
{
    const bool inUse = smoothed != 0.0f || raw != 0.0f;
    if (inUse || sticksInUse_.count(name)) {
        input.setAxis(name, smoothed, raw);
    }
    if (inUse) {
        sticksInUse_.insert(name);
    } else {
        sticksInUse_.erase(name);
    }
}

void DesktopInput::playRumble()
{
    for (const auto& [id, pad] : pads_) {
        // Pads without a motor say so; that is not worth a log line every shot.
        SDL_GameControllerRumble(static_cast<SDL_GameController*>(pad.controller), 0xFFFF, 0xFFFF,
                                 kRumbleMilliseconds);
    }
}

void DesktopInput::releaseAll()
{
    for (const std::string& name : keysHeld_) {
        keyChanges_.push_back({name, false});
    }
    keysHeld_.clear();
    leftMouse_ = rightMouse_ = false;
    if (pointerHeld_) {
        pointerHeld_ = false;
        pointerChanges_.push_back({0, pointer_, false});
    }
    for (auto& [id, pad] : pads_) {
        pad = Pad{pad.controller, {}, false, false};
    }
    for (const auto& [id, position] : fingersDown_) {
        fingerChanges_.push_back({id, position, false});
    }
    fingersDown_.clear();
    updateButtons();
}

} // namespace eng
