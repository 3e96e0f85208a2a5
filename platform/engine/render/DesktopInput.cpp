/*
 * Gathers SDL events as they come and hands their outcome to Input when publish is called. Pointer
 * and finger changes wait in queues and are replayed in order, while keys, mouse buttons, mouse
 * motion and pads go into devices_, which publishes them itself. The captured flag decides whether
 * a real mouse points or feeds devices_. Releasing and changing capture also work through these
 * queues, so their effect reaches Input with the next publish.
 */
#include "platform/engine/render/DesktopInput.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include <SDL.h>

#include "platform/engine/Log.h"

namespace eng {

namespace {

// SDL's own key names, lower case, are the names the game asks for:
// "space", "escape", "f12", "left shift", "up", "return", "w".
std::string keyName(SDL_Keycode sym)
{
    // Copied at once, because SDL may reuse its buffer on the next call. A key without a name
    // gives an empty string, which handleKey drops.
    std::string name = SDL_GetKeyName(sym);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// Sint16 reaches one step further down than up: -32768 / 32767 is just below -1, so it is clamped.
float stickValue(Sint16 raw) { return std::max(-1.0f, static_cast<float>(raw) / 32767.0f); }

// A new rumble replaces the one still running, so repeated shots extend it and do not add up.
constexpr Uint32 kRumbleMilliseconds = 250;

// SDL's controller axes and buttons, in the order of PadAxis and PadButton.
constexpr SDL_GameControllerAxis kPadAxes[] = {
    SDL_CONTROLLER_AXIS_LEFTX,  SDL_CONTROLLER_AXIS_LEFTY,       SDL_CONTROLLER_AXIS_RIGHTX,
    SDL_CONTROLLER_AXIS_RIGHTY, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
};
constexpr SDL_GameControllerButton kPadButtons[] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_GUIDE,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};

// The index in the table becomes the game's enum value, so a table must keep the order of its
// enum. Values not listed, such as extra buttons on some pads, give nullopt and are ignored by the
// callers.
template <class Game, class Sdl, std::size_t N> std::optional<Game> fromSdl(const Sdl (&table)[N], int value)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i] == value) {
            return static_cast<Game>(i);
        }
    }
    return std::nullopt;
}

std::optional<MouseButton> mouseButton(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

} // namespace

DesktopInput::DesktopInput() = default;

// Closes the pads still open, so this object has to go before SDL is shut down.
DesktopInput::~DesktopInput()
{
    for (auto& [id, controller] : pads_) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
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
    case SDL_MOUSEWHEEL:
        // A wheel has no release event, so a turn is recorded as a press and publish lets go of
        // it. Direction and amount are not kept.
        if (event.wheel.which != SDL_TOUCH_MOUSEID && (event.wheel.x != 0 || event.wheel.y != 0)) {
            devices_.setMouseButton(MouseButton::Wheel, true);
            wheelTurned_ = true;
        }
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
        break;
    }
}

void DesktopInput::handleKey(const SDL_Event& event)
{
    // The system repeats a held key as further key-downs, which are not new presses.
    if (event.key.repeat) {
        return;
    }
    const std::string name = keyName(event.key.keysym.sym);
    if (!name.empty()) {
        devices_.setKey(name, event.type == SDL_KEYDOWN);
    }
}

void DesktopInput::handleMouse(const SDL_Event& event)
{
    // SDL turns fingers into a mouse as well: that moves the pointer, but
    // only a real, captured mouse looks around and presses the map's mouse
    // buttons. A free one only points.
    const bool touch = event.type == SDL_MOUSEMOTION ? event.motion.which == SDL_TOUCH_MOUSEID
                                                     : event.button.which == SDL_TOUCH_MOUSEID;
    const bool points = !captured_ || touch;
    if (event.type == SDL_MOUSEMOTION) {
        if (points) {
            pointer_ = Vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        }
        if (captured_ && !touch) {
            // Several motions can arrive within a frame, so the relative movement is added up and
            // not overwritten.
            devices_.addMouseMotion(Vec2(static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel)));
        }
        return;
    }
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (points && event.button.button == SDL_BUTTON_LEFT) {
        pointer_ = Vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        pointerHeld_ = down;
        // Queued and not just stored, so a press and release within one frame both reach Input.
        pointerChanges_.push_back({0, pointer_, down});
    }
    if (touch || !captured_) {
        return;
    }
    // Side buttons have no MouseButton here and are dropped.
    if (const auto button = mouseButton(event.button.button)) {
        devices_.setMouseButton(*button, down);
    }
}

void DesktopInput::handleFinger(const SDL_Event& event, Vec2 windowSize)
{
    // Finger ids are small counters on every platform SDL knows.
    const int id = static_cast<int>(event.tfinger.fingerId);
    // SDL gives finger positions as fractions of the window: 0.25 across an 800 pixel window is
    // 200.
    const Vec2 position(event.tfinger.x * windowSize.x, event.tfinger.y * windowSize.y);
    const bool held = event.type != SDL_FINGERUP;
    if (held) {
        fingersDown_[id] = position;
    } else {
        // fingersDown_ holds just the fingers still touching, which releaseAll relies on to know
        // what to let go.
        fingersDown_.erase(id);
    }
    fingerChanges_.push_back({id, position, held});
}

void DesktopInput::handleController(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // For an added device, which is a device index; in the other controller events it is the
        // instance id that pads_ is keyed by.
        openController(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        closeController(event.cdevice.which);
        break;
    case SDL_CONTROLLERAXISMOTION: {
        const auto axis = fromSdl<PadAxis>(kPadAxes, event.caxis.axis);
        // Events from a pad that was not opened, or was already closed, are ignored.
        if (pads_.count(event.caxis.which) && axis) {
            float value = stickValue(event.caxis.value);
            // SDL's sticks read down positive; the game's read up positive.
            if (*axis == PadAxis::LeftY || *axis == PadAxis::RightY) {
                value = -value;
            }
            devices_.setPadAxis(event.caxis.which, *axis, value);
        }
        break;
    }
    // handle passes on just five event types, so what arrives here is a button going down or up.
    default: {
        const auto button = fromSdl<PadButton>(kPadButtons, event.cbutton.button);
        if (pads_.count(event.cbutton.which) && button) {
            devices_.setPadButton(event.cbutton.which, *button, event.type == SDL_CONTROLLERBUTTONDOWN);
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
    // SDL counts the opens of a pad, so closing the second one leaves the first handle usable.
    if (pads_.count(id)) {
        SDL_GameControllerClose(controller); // SDL reports pads present at start-up twice
        return;
    }
    pads_[id] = controller;
    Log::info(std::string("Game controller connected: ") + SDL_GameControllerName(controller));
}

void DesktopInput::closeController(int instanceId)
{
    auto it = pads_.find(instanceId);
    if (it != pads_.end()) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
        pads_.erase(it);
        // Drops the pad's state too, or a stick or button held while unplugging would stay held.
        devices_.removePad(instanceId);
    }
}

void DesktopInput::publish(Input& input, float dt)
{
    // Position goes first, so that a press or release happens where it took place and not at the
    // previous point.
    for (const PointChange& c : pointerChanges_) {
        input.setPointerPosition(c.position);
        input.setPointerHeld(c.held);
    }
    // Plain movement is not queued, so the latest position is set after the replayed clicks.
    input.setPointerPosition(pointer_);
    for (const PointChange& c : fingerChanges_) {
        input.setTouch(c.id, c.position, c.held);
    }
    pointerChanges_.clear();
    fingerChanges_.clear();
    // Has to run before the wheel is let go below, or the turn would never be seen as held.
    devices_.publish(input, dt);
    if (wheelTurned_) {
        // Let go on the next publish: the turn holds its button for one frame.
        devices_.setMouseButton(MouseButton::Wheel, false);
        wheelTurned_ = false;
    }

    // The count is compared with the one seen last, so several vibrations asked for within a frame
    // play as one rumble.
    if (input.vibrations() > vibrationsSeen_) {
        playRumble();
    }
    vibrationsSeen_ = input.vibrations();
}

void DesktopInput::playRumble()
{
    for (const auto& [id, controller] : pads_) {
        // Pads without a motor say so; that is not worth a log line every shot.
        SDL_GameControllerRumble(static_cast<SDL_GameController*>(controller), 0xFFFF, 0xFFFF, kRumbleMilliseconds);
    }
}

void DesktopInput::setPointerCaptured(bool captured)
{
    // Repeating the current state must not drop buttons that are being held.
    if (captured == captured_) {
        return;
    }
    captured_ = captured;
    // A pointer held on a control lets go of it before the mouse becomes the
    // gun, and buttons held across the change count from their next press.
    if (pointerHeld_) {
        pointerHeld_ = false;
        pointerChanges_.push_back({0, pointer_, false});
    }
    // The wheel is left out, since publish lets go of it by itself.
    for (const MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
        devices_.setMouseButton(button, false);
    }
}

void DesktopInput::releaseAll()
{
    devices_.releaseAll();
    if (pointerHeld_) {
        pointerHeld_ = false;
        pointerChanges_.push_back({0, pointer_, false});
    }
    // Each finger is lifted where it was last seen. These releases are queued before the map is
    // cleared, as it holds the only record of those positions.
    for (const auto& [id, position] : fingersDown_) {
        fingerChanges_.push_back({id, position, false});
    }
    fingersDown_.clear();
}

} // namespace eng
