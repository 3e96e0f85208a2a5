#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/input/InputAction.h"
#include "platform/engine/core/Math.h"

namespace eng {

class Input;

// The keyboard, the mouse and the game pads as the desktop layer (or a test)
// reports them, turned into Input's keys and, through its input map, its
// named axes and buttons. Changes are kept in order until `publish`, so a
// key pressed and let go within one frame still reads as gone down.
class InputDevices {
public:
    void setKey(std::string_view name, bool held);
    void setMouseButton(MouseButton button, bool held);
    // In pixels, right and down positive, as the desktop reports it.
    void addMouseMotion(Vec2 pixels);
    // Pads by any id; values as PadAxis reads them (up positive).
    void setPadAxis(int pad, PadAxis axis, float value);
    void setPadButton(int pad, PadButton button, bool held);
    void removePad(int pad);
    // Lets go of every key and button and rests every stick, so nothing
    // held while the window lost the focus sticks.
    void releaseAll();

    // Writes the changes since the last call into `input`; `dt` drives the
    // smoothed keyboard axes.
    void publish(Input& input, float dt);

    // Pad axes below this are the stick resting, not the player.
    static constexpr float kDeadZone = 0.2f;
    // How far a keyboard axis moves per second towards its target.
    static constexpr float kAxisSensitivity = 3.0f;
    // Pixels of mouse movement to one unit of a mouse axis.
    static constexpr float kMouseScale = 0.1f;

    // How many of each PadAxis, PadButton and MouseButton there are.
    static constexpr std::size_t kPadAxes = 6;
    static constexpr std::size_t kPadButtons = 15;
    static constexpr std::size_t kMouseButtons = 4;
    // More pads than are ever plugged in at once; the input of any further one is ignored.
    static constexpr std::size_t kMaxPads = 16;

private:
    struct Pad {
        std::array<float, kPadAxes> axes{};
        std::array<bool, kPadButtons> buttons{};
    };
    struct State {
        std::set<std::string, std::less<>> keys;
        std::array<bool, kMouseButtons> mouse{};
        std::map<int, Pad> pads;
    };
    struct Change {
        enum class Kind { Key, Mouse, PadAxis, PadButton, PadGone, ReleaseAll } kind;
        std::string key;
        int pad = 0;
        std::size_t index = 0; // the mouse button, pad axis or pad button
        float value = 0.0f;
        bool held = false;
    };

    void apply(const Change& c, Input& input);
    // The pad of this id, added if there is room for it; none once kMaxPads are there.
    Pad* padFor(int id);
    void publishButtons(Input& input);
    void publishAxis(Input& input, const InputAction& axis, float dt);
    bool held(const InputAction& button) const;
    float keyAxis(const InputAction& axis) const;
    float padValue(const InputAction& axis) const;
    float padAxis(PadAxis axis) const;
    bool padButton(PadButton button) const;
    float mouseValue(const InputAction& axis) const;
    static float smooth(float current, float target, float dt);

    std::vector<Change> changes_;
    State state_; // as of the last change published
    Vec2 motion_{0.0f};
    std::map<std::string, bool, std::less<>> buttons_;  // as last published
    std::map<std::string, float, std::less<>> smoothed_; // keyboard axes
    // Axes this layer wrote a value other than 0 to last time.
    std::set<std::string, std::less<>> axesInUse_;
};

} // namespace eng
