#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/input/Input.h"
#include "platform/engine/input/InputDevices.h"
#include "platform/engine/input/InputEvent.h"

union SDL_Event;

namespace eng {

// Turns the desktop's events (keyboard, mouse, fingers, game controllers)
// into Input: keys by name, the pointer and touches as they are, and the
// named axes and buttons through the input map's bindings. State is kept
// from the events themselves: events pushed by tests and tools never reach
// SDL's own keyboard table.
class SdlInput {
public:
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void handle(const SDL_Event& event, Vec2 windowSize);
    // What `handle` does with a desktop event once it is in the engine's
    // terms; scripts and replays feed their events here.
    void inject(const InputEvent& event);
    // Sees every event injected, from SDL or from a tool, in order; for recordings.
    void setObserver(std::function<void(const InputEvent&)> observer) { observer_ = std::move(observer); }
    // Whether SDL knows a key by this name ("w", "Space", "Escape", "Return").
    static bool isKeyName(const std::string& name);
    // Input's name for it: SDL's name in lower case.
    static std::string inputKeyName(const std::string& name);
    // Writes this frame's state into `input`; `dt` drives the smoothed axes.
    void publish(Input& input, float dt);
    // Releases everything held, so a key let go while unfocused does not stick.
    void releaseAll();
    // While the window holds the pointer (the player in control), the mouse
    // looks and presses the map's mouse buttons and points at nothing; while
    // it is free, the mouse only points, so working a screen's controls never
    // turns the view or shoots.
    void setPointerCaptured(bool captured);
    bool pointerCaptured() const { return captured_; }

private:
    struct PointChange {
        int id; // the finger; unused for the pointer
        Vec2 position;
        bool held;
    };

    void handleKey(const SDL_Event& event);
    void handleMouse(const SDL_Event& event);
    void handleFinger(const SDL_Event& event, Vec2 windowSize);
    void handleController(const SDL_Event& event);
    void mouseButtonChanged(const InputEvent& event);
    void fingerChanged(const InputEvent& event);
    void noteStyle(const InputEvent& event);
    void letGoOfEverything();
    void applyCapture(bool captured);
    void openController(int deviceIndex);
    void closeController(int instanceId);
    void playRumble();

    InputDevices devices_;
    std::vector<PointChange> pointerChanges_;
    bool pointerHeld_ = false;
    bool wheelTurned_ = false;
    // Turns since the last publish, away from the player positive.
    int wheelSteps_ = 0;
    // The right and middle mouse buttons as the mouse holds them, captured or not.
    bool rightHeld_ = false;
    bool middleHeld_ = false;
    Vec2 pointer_{0.0f};
    std::vector<PointChange> fingerChanges_;
    std::map<int, Vec2> fingersDown_;
    std::map<int, void*> pads_; // SDL_GameController by joystick instance id
    int vibrationsSeen_ = 0;
    bool captured_ = false;
    // Axes a tool holds, published over the devices' own every frame.
    std::map<std::string, float, std::less<>> heldAxes_;
    std::function<void(const InputEvent&)> observer_;
    // The style of the last press since the last publish, if any.
    std::optional<InputStyle> styleSeen_;
};

} // namespace eng
