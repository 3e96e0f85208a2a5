/*
 * Turns SDL events into the game's input in two stages. handle and its helpers translate an SDL
 * event into an InputEvent and pass it to inject, which shows it to the observer and then updates
 * the state kept here: devices, pointer, fingers, capture and style. Capture changes and
 * releaseAll take the same path, so the observer sees those too. The game's Input is written in
 * publish, which replays the queued pointer and finger changes in order, adds the current state
 * and resets what lasts for one frame.
 */
#include "platform/engine/backend/sdl/SdlInput.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include <SDL.h>

#include "platform/engine/core/Log.h"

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

// SDL's range is -32768 to 32767. Dividing by 32767 makes the positive end exactly 1, while -32768
// would give slightly less than -1, which max brings back to -1.
float stickValue(Sint16 raw) { return std::max(-1.0f, static_cast<float>(raw) / 32767.0f); }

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

// Returns the position of an SDL value in its table as the game's enum, so reordering a table
// changes the mapping. A value not in the table gives nothing, and handleController then drops the
// event.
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

SdlInput::SdlInput() = default;

// pads_ owns the controllers it holds. They have to be closed while SDL is still running, so this
// object must go before SDL is shut down.
SdlInput::~SdlInput()
{
    for (auto& [id, controller] : pads_) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
    }
}

void SdlInput::handle(const SDL_Event& event, Vec2 windowSize)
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
        // Wheel events that SDL makes from touch are left out, as are those without a step on
        // either axis. A vertical step takes precedence over a horizontal one in the same event.
        if (event.wheel.which != SDL_TOUCH_MOUSEID && (event.wheel.x != 0 || event.wheel.y != 0)) {
            InputEvent e;
            e.kind = InputEvent::Kind::MouseButton;
            const int away = event.wheel.y != 0 ? event.wheel.y : event.wheel.x;
            const bool flipped = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED;
            // A flipped wheel reports its sign reversed: y = 1 is "wheel" normally but
            // "wheel-back" when flipped. Only the direction is kept, so y = 3 still makes one
            // event.
            e.name = (away > 0) != flipped ? "wheel" : "wheel-back";
            // No matching release is ever sent for a wheel turn; publish lets the button go
            // instead.
            e.held = true;
            inject(e);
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

void SdlInput::handleKey(const SDL_Event& event)
{
    // The system's key repeat is not a new press: the key is already held, and the observer should
    // not see it pressed again.
    if (event.key.repeat) {
        return;
    }
    std::string name = keyName(event.key.keysym.sym);
    if (!name.empty()) {
        InputEvent e;
        e.kind = InputEvent::Kind::Key;
        e.name = std::move(name);
        e.held = event.type == SDL_KEYDOWN;
        inject(e);
    }
}

void SdlInput::handleMouse(const SDL_Event& event)
{
    InputEvent e;
    if (event.type == SDL_MOUSEMOTION) {
        e.kind = InputEvent::Kind::PointerMove;
        e.position = Vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        e.motion = Vec2(static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel));
        e.fromTouch = event.motion.which == SDL_TOUCH_MOUSEID;
    } else {
        const auto button = mouseButton(event.button.button);
        if (!button) {
            return;
        }
        e.kind = InputEvent::Kind::MouseButton;
        e.name = *button == MouseButton::Left ? "left" : *button == MouseButton::Right ? "right" : "middle";
        e.held = event.type == SDL_MOUSEBUTTONDOWN;
        e.position = Vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        e.fromTouch = event.button.which == SDL_TOUCH_MOUSEID;
    }
    inject(e);
}

void SdlInput::handleFinger(const SDL_Event& event, Vec2 windowSize)
{
    InputEvent e;
    e.kind = InputEvent::Kind::Finger;
    // Finger ids are small counters on every platform SDL knows.
    e.id = static_cast<int>(event.tfinger.fingerId);
    // SDL gives finger positions as fractions of the window, so x = 0.5 in a window 1280 wide
    // becomes 640.
    e.position = Vec2(event.tfinger.x * windowSize.x, event.tfinger.y * windowSize.y);
    // Motion counts as held, so a finger stays down from its first touch until it is lifted.
    e.held = event.type != SDL_FINGERUP;
    inject(e);
}

void SdlInput::inject(const InputEvent& event)
{
    // The observer is called before any state changes, and also for events the switch below goes
    // on to ignore, such as a pad index out of range.
    if (observer_) {
        observer_(event);
    }
    noteStyle(event);
    switch (event.kind) {
    case InputEvent::Kind::Key:
        // The name goes through SDL once more because an injected event may spell it differently:
        // "Space" and "space" have to hold the same key.
        devices_.setKey(inputKeyName(event.name), event.held);
        break;
    case InputEvent::Kind::MouseButton:
        mouseButtonChanged(event);
        break;
    case InputEvent::Kind::PointerMove:
        // SDL turns fingers into a mouse as well: that moves the pointer, but
        // only a real, captured mouse looks around and presses the map's mouse
        // buttons. A free one only points.
        if (!captured_ || event.fromTouch) {
            pointer_ = event.position;
        }
        if (captured_ && !event.fromTouch) {
            devices_.addMouseMotion(event.motion);
        }
        break;
    case InputEvent::Kind::Capture:
        applyCapture(event.held);
        break;
    case InputEvent::Kind::Finger:
        fingerChanged(event);
        break;
    case InputEvent::Kind::PadAxis:
        // An injected index need not come from the tables above, so it is checked before the cast
        // to the enum. The negative test comes first because a negative number would turn into a
        // huge one as size_t.
        if (event.index >= 0 && static_cast<std::size_t>(event.index) < InputDevices::kPadAxes) {
            devices_.setPadAxis(event.id, static_cast<PadAxis>(event.index), event.value);
        }
        break;
    case InputEvent::Kind::PadButton:
        if (event.index >= 0 && static_cast<std::size_t>(event.index) < InputDevices::kPadButtons) {
            devices_.setPadButton(event.id, static_cast<PadButton>(event.index), event.held);
        }
        break;
    case InputEvent::Kind::PadGone:
        devices_.removePad(event.id);
        break;
    case InputEvent::Kind::ReleaseAll:
        letGoOfEverything();
        break;
    case InputEvent::Kind::Axis:
        // The value stays and is written again at each publish until an event sets it to 0.
        heldAxes_[event.name] = event.value;
        break;
    }
}

void SdlInput::mouseButtonChanged(const InputEvent& event)
{
    if (event.name == "wheel" || event.name == "wheel-back") {
        // A turn of the wheel holds its button for one frame; it neither moves nor lets go.
        if (event.held) {
            devices_.setMouseButton(MouseButton::Wheel, true);
            wheelTurned_ = true;
            // Several turns before one publish hold the button once but are all counted: two
            // "wheel" and one "wheel-back" leave 1 step.
            wheelSteps_ += event.name == "wheel" ? 1 : -1;
        }
        return;
    }
    const bool left = event.name == "left";
    // Right and middle are tracked even while the mouse is free, because applyCapture reads them
    // to decide which buttons hold again.
    if (!event.fromTouch && event.name == "right") {
        rightHeld_ = event.held;
    } else if (!event.fromTouch && event.name == "middle") {
        middleHeld_ = event.held;
    }
    if ((!captured_ || event.fromTouch) && left) {
        pointer_ = event.position;
        pointerHeld_ = event.held;
        // Queued rather than just stored, so that a press and release between two publishes both
        // reach the game. The id is a filler here: publish reads only the position and the held
        // flag.
        pointerChanges_.push_back({0, pointer_, event.held});
    }
    if (event.fromTouch || !captured_) {
        return;
    }
    const MouseButton button = left ? MouseButton::Left : event.name == "right" ? MouseButton::Right : MouseButton::Middle;
    devices_.setMouseButton(button, event.held);
}

void SdlInput::fingerChanged(const InputEvent& event)
{
    // The last position of each finger down is kept so that letGoOfEverything can end the touch
    // where it was.
    if (event.held) {
        fingersDown_[event.id] = event.position;
    } else {
        fingersDown_.erase(event.id);
    }
    fingerChanges_.push_back({event.id, event.position, event.held});
}

// Presses decide the style, not movement: a nudged mouse or a drifting stick
// beside a touch screen should not take the player's controls away.
void SdlInput::noteStyle(const InputEvent& event)
{
    if (!event.held) {
        return;
    }
    switch (event.kind) {
    case InputEvent::Kind::Finger:
        styleSeen_ = InputStyle::Touch;
        break;
    case InputEvent::Kind::MouseButton:
        // A tap can arrive both as a finger and as a mouse press made from it. Counting the second
        // as touch keeps one tap from switching the style to Desktop.
        styleSeen_ = event.fromTouch ? InputStyle::Touch : InputStyle::Desktop;
        break;
    case InputEvent::Kind::Key:
    case InputEvent::Kind::PadButton:
        styleSeen_ = InputStyle::Desktop;
        break;
    // Capture events can have held set as well and end up here, so taking the mouse does not
    // choose a style.
    default:
        break;
    }
}

bool SdlInput::isKeyName(const std::string& name)
{
    return !name.empty() && SDL_GetKeyFromName(name.c_str()) != SDLK_UNKNOWN;
}

// Gives a key SDL knows the spelling keyName uses, so "SPACE" becomes "space"; a name SDL does not
// know comes back unchanged.
std::string SdlInput::inputKeyName(const std::string& name)
{
    const SDL_Keycode sym = SDL_GetKeyFromName(name.c_str());
    return sym == SDLK_UNKNOWN ? name : keyName(sym);
}

void SdlInput::handleController(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // For an added device SDL's "which" is a device index, while in the other controller
        // events it is an instance id. That is why this function takes an index although pads_ is
        // keyed by id.
        openController(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        closeController(event.cdevice.which);
        break;
    case SDL_CONTROLLERAXISMOTION: {
        const auto axis = fromSdl<PadAxis>(kPadAxes, event.caxis.axis);
        // Events from a controller that is not open in pads_ are dropped.
        if (pads_.count(event.caxis.which) && axis) {
            float value = stickValue(event.caxis.value);
            // SDL's sticks read down positive; the game's read up positive.
            if (*axis == PadAxis::LeftY || *axis == PadAxis::RightY) {
                // Full up arrives as -32768, which stickValue makes -1 and this line makes 1. The
                // triggers keep their sign.
                value = -value;
            }
            InputEvent e;
            e.kind = InputEvent::Kind::PadAxis;
            e.id = event.caxis.which;
            e.index = static_cast<int>(*axis);
            e.value = value;
            inject(e);
        }
        break;
    }
    // handle passes on five event types, so what is left here is a button going down or up.
    default: {
        const auto button = fromSdl<PadButton>(kPadButtons, event.cbutton.button);
        if (pads_.count(event.cbutton.which) && button) {
            InputEvent e;
            e.kind = InputEvent::Kind::PadButton;
            e.id = event.cbutton.which;
            e.index = static_cast<int>(*button);
            e.held = event.type == SDL_CONTROLLERBUTTONDOWN;
            inject(e);
        }
        break;
    }
    }
}

void SdlInput::openController(int deviceIndex)
{
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::warning(std::string("A game controller could not be opened: ") + SDL_GetError());
        return;
    }
    // The instance id stays the same while the controller is connected, whereas device indexes
    // shift as others come and go.
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // SDL counts how often a controller is opened, so closing the duplicate balances the second
    // open and leaves the first one usable.
    if (pads_.count(id)) {
        SDL_GameControllerClose(controller); // SDL reports pads present at start-up twice
        return;
    }
    pads_[id] = controller;
    Log::info(std::string("Game controller connected: ") + SDL_GameControllerName(controller));
}

void SdlInput::closeController(int instanceId)
{
    auto it = pads_.find(instanceId);
    // A controller that failed to open was never put in pads_, so its removal ends here without a
    // PadGone event.
    if (it != pads_.end()) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
        pads_.erase(it);
        InputEvent e;
        e.kind = InputEvent::Kind::PadGone;
        e.id = instanceId;
        inject(e);
    }
}

void SdlInput::publish(Input& input, float dt)
{
    // Replayed in the order they came, each at its own position. Writing only the final state
    // would lose a click that began and ended since the last publish.
    for (const PointChange& c : pointerChanges_) {
        input.setPointerPosition(c.position);
        input.setPointerHeld(c.held);
    }
    // The pointer may have moved since its last press or release, so the current position is
    // written after the replay.
    input.setPointerPosition(pointer_);
    for (const PointChange& c : fingerChanges_) {
        input.setTouch(c.id, c.position, c.held);
    }
    pointerChanges_.clear();
    fingerChanges_.clear();
    devices_.publish(input, dt);
    // These come after the devices have published, so a held axis has the last word on its name
    // for this frame.
    for (const auto& [name, value] : heldAxes_) {
        input.setAxis(name, value);
    }
    // An axis let go to 0 is written once and left to the devices again.
    std::erase_if(heldAxes_, [](const auto& entry) { return entry.second == 0.0f; });
    input.setWheel(wheelSteps_);
    wheelSteps_ = 0;
    if (styleSeen_) {
        input.setStyle(*styleSeen_);
        styleSeen_.reset();
    }
    // This has to follow devices_.publish above, or the wheel's button would be let go before the
    // game saw it held.
    if (wheelTurned_) {
        // Let go on the next publish: the turn holds its button for one frame.
        devices_.setMouseButton(MouseButton::Wheel, false);
        wheelTurned_ = false;
    }

    // Compares the running count with the one from the last publish, so a rise from 4 to 7 plays
    // one rumble, not three.
    if (input.vibrations() > vibrationsSeen_) {
        playRumble();
    }
    // Stored even when the count went down, so that after a restart from 0 the next vibration is
    // noticed.
    vibrationsSeen_ = input.vibrations();
}

void SdlInput::playRumble()
{
    for (const auto& [id, controller] : pads_) {
        // Pads without a motor say so; that is not worth a log line every shot.
        SDL_GameControllerRumble(static_cast<SDL_GameController*>(controller), 0xFFFF, 0xFFFF, kRumbleMilliseconds);
    }
}

void SdlInput::setPointerCaptured(bool captured)
{
    // Asking for the state already in force injects nothing, so the observer sees only real
    // changes.
    if (captured == captured_) {
        return;
    }
    InputEvent e;
    e.kind = InputEvent::Kind::Capture;
    e.held = captured;
    inject(e);
}

void SdlInput::applyCapture(bool captured)
{
    // Checked again here because a Capture event can also reach inject directly, and repeating one
    // would let go of buttons still in use.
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
    // Done in both directions. When capture ends with a button down, its release arrives while the
    // mouse is free, and mouseButtonChanged returns then without telling devices_, so the button
    // would stay held.
    for (const MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
        devices_.setMouseButton(button, false);
    }
    // The left button just clicked the control that gave the mouse back, but
    // one held all along (the zoom, through a pause) holds again at once.
    if (captured) {
        devices_.setMouseButton(MouseButton::Right, rightHeld_);
        devices_.setMouseButton(MouseButton::Middle, middleHeld_);
    }
}

void SdlInput::releaseAll()
{
    InputEvent e;
    e.kind = InputEvent::Kind::ReleaseAll;
    inject(e);
}

// Lets go of devices, mouse buttons, pointer and fingers; the capture and heldAxes_ keep their
// values.
void SdlInput::letGoOfEverything()
{
    devices_.releaseAll();
    // With the focus gone the window hears no more of the mouse's buttons.
    rightHeld_ = false;
    middleHeld_ = false;
    // The release is queued, not written at once, so it follows a press still waiting for publish.
    if (pointerHeld_) {
        pointerHeld_ = false;
        pointerChanges_.push_back({0, pointer_, false});
    }
    // Each finger still down gets a release at its last position, so no touch stays down in the
    // game when its own finger-up never arrives.
    for (const auto& [id, position] : fingersDown_) {
        fingerChanges_.push_back({id, position, false});
    }
    fingersDown_.clear();
}

} // namespace eng
