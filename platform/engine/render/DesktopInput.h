#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/InputEvent.h"

union SDL_Event;

namespace eng {

// Turns the desktop's events (keyboard, mouse, fingers, game controllers)
// into the named keys, axes and buttons of `Input`. State is kept from the
// events themselves: events pushed by tests and tools never reach SDL's own
// keyboard table.
class DesktopInput {
public:
    DesktopInput();
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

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

    // Controller axes below this are the stick resting, not the player.
    static constexpr float kDeadZone = 0.2f;
    // How far a keyboard axis moves per second towards its target.
    static constexpr float kAxisSensitivity = 3.0f;
    // Pixels of mouse movement to one unit of "Mouse X" / "Mouse Y".
    static constexpr float kMouseScale = 0.1f;

private:
    struct Pad {
        void* controller = nullptr; // SDL_GameController
        float axes[6] = {};         // SDL's axis order, -1..1 (triggers 0..1)
        bool jump = false;
        bool sprint = false;
    };
    // A change of a key or button, kept in order so that a press and a
    // release within one frame still reads as "went down" for that frame.
    struct Change {
        std::string name;
        bool held;
    };
    struct PointChange {
        int id; // the finger; unused for the pointer
        Vec2 position;
        bool held;
    };

    void handleKey(const SDL_Event& event);
    void handleMouse(const SDL_Event& event);
    void handleFinger(const SDL_Event& event, Vec2 windowSize);
    void handleController(const SDL_Event& event);
    void keyChanged(const InputEvent& event);
    void mouseButtonChanged(const InputEvent& event);
    void fingerChanged(const InputEvent& event);
    void openController(int deviceIndex);
    void closeController(int instanceId);
    float keyAxis(const char* negA, const char* negB, const char* posA, const char* posB) const;
    float padAxis(int axis) const;
    bool padTrigger(int axis) const;
    static float smooth(float current, float target, float dt);
    void updateButtons();
    void playRumble();
    void publishStick(Input& input, const char* name, float smoothed, float raw);

    std::set<std::string, std::less<>> keysHeld_;
    std::vector<Change> keyChanges_;
    std::vector<Change> buttonChanges_;
    std::map<std::string, bool> buttons_;
    bool leftMouse_ = false, rightMouse_ = false;
    std::vector<PointChange> pointerChanges_;
    bool pointerHeld_ = false;
    Vec2 pointer_{0.0f};
    Vec2 motion_{0.0f};
    std::vector<PointChange> fingerChanges_;
    std::map<int, Vec2> fingersDown_;
    std::map<int, Pad> pads_; // by joystick instance id
    float horizontal_ = 0.0f, vertical_ = 0.0f;
    // Stick axes this layer wrote a value other than 0 to last frame.
    std::set<std::string, std::less<>> sticksInUse_;
    int vibrationsSeen_ = 0;
    // Axes a tool holds, published over the devices' own every frame.
    std::map<std::string, float, std::less<>> heldAxes_;
    std::function<void(const InputEvent&)> observer_;
};

} // namespace eng
