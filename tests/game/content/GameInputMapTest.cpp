#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/engine/input/InputDevices.h"

namespace {

using eng::InputDevices;
using eng::MouseButton;
using eng::PadAxis;
using eng::PadButton;

struct Case {
    const char* what;
    std::function<void(InputDevices&)> act;
    const char* name;
    float value; // an axis's raw value, or 1 for a button held
    // Other names the same binding drives (the arrows and the D-pad hold a movement button too;
    // Space, the pad's B and its triggers are also the car's handbrake and pedals; Escape, the
    // back key and B go back in the front end; the arrows, the D-pad, the left stick, Return,
    // Space and A work the front end's focus). An axis driven too reads as the case's own.
    std::vector<std::string> also = {};
};

// The game's map as every engine gets it: each default binding drives its
// name, and no other.
TEST(GameInputMapTest, EachDefaultBindingDrivesItsNameAndNoOther)
{
    const Case cases[] = {
        {"d", [](InputDevices& d) { d.setKey("d", true); }, "Horizontal", 1.0f},
        {"left arrow", [](InputDevices& d) { d.setKey("left", true); }, "Horizontal", -1.0f, {"Left", "MenuLeft"}},
        {"pad's left stick right", [](InputDevices& d) { d.setPadAxis(0, PadAxis::LeftX, 1.0f); }, "Horizontal", 1.0f,
         {"MenuX"}},
        {"w", [](InputDevices& d) { d.setKey("w", true); }, "Vertical", 1.0f},
        {"down arrow", [](InputDevices& d) { d.setKey("down", true); }, "Vertical", -1.0f, {"Back", "MenuDown"}},
        {"pad's left stick down", [](InputDevices& d) { d.setPadAxis(0, PadAxis::LeftY, -1.0f); }, "Vertical", -1.0f,
         {"MenuY"}},
        {"pad's right stick left", [](InputDevices& d) { d.setPadAxis(1, PadAxis::RightX, -1.0f); }, "Horizontal1",
         -1.0f},
        {"pad's right stick up", [](InputDevices& d) { d.setPadAxis(0, PadAxis::RightY, 1.0f); }, "Vertical1", 1.0f},
        {"mouse moved right", [](InputDevices& d) { d.addMouseMotion({20, 0}); }, "Mouse X", 2.0f},
        {"mouse moved up", [](InputDevices& d) { d.addMouseMotion({0, -10}); }, "Mouse Y", 1.0f},
        {"D-pad right", [](InputDevices& d) { d.setPadButton(0, PadButton::DpadRight, true); }, "Xbox Dpad X", 1.0f,
         {"Right", "MenuRight"}},
        {"D-pad left", [](InputDevices& d) { d.setPadButton(0, PadButton::DpadLeft, true); }, "Xbox Dpad X", -1.0f,
         {"Left", "MenuLeft"}},
        {"D-pad up", [](InputDevices& d) { d.setPadButton(0, PadButton::DpadUp, true); }, "Xbox Dpad Y", 1.0f,
         {"Forward", "MenuUp"}},
        {"D-pad down", [](InputDevices& d) { d.setPadButton(0, PadButton::DpadDown, true); }, "Xbox Dpad Y", -1.0f,
         {"Back", "MenuDown"}},
        {"space", [](InputDevices& d) { d.setKey("space", true); }, "Jump", 1.0f, {"Handbrake", "MenuPress"}},
        {"pad's A", [](InputDevices& d) { d.setPadButton(0, PadButton::A, true); }, "Jump", 1.0f, {"MenuPress"}},
        {"left shift", [](InputDevices& d) { d.setKey("left shift", true); }, "Sprint", 1.0f},
        {"right shift", [](InputDevices& d) { d.setKey("right shift", true); }, "Sprint", 1.0f},
        {"pad's left stick pressed", [](InputDevices& d) { d.setPadButton(0, PadButton::LeftStick, true); }, "Sprint",
         1.0f},
        {"left mouse button", [](InputDevices& d) { d.setMouseButton(MouseButton::Left, true); }, "Fire1", 1.0f},
        {"pad's right trigger", [](InputDevices& d) { d.setPadAxis(0, PadAxis::RightTrigger, 1.0f); }, "Fire1", 1.0f, {"Throttle"}},
        {"right mouse button", [](InputDevices& d) { d.setMouseButton(MouseButton::Right, true); }, "Fire2", 1.0f},
        {"pad's left trigger", [](InputDevices& d) { d.setPadAxis(0, PadAxis::LeftTrigger, 1.0f); }, "Fire2", 1.0f, {"Brake"}},
        {"r", [](InputDevices& d) { d.setKey("r", true); }, "Reload", 1.0f},
        {"pad's X", [](InputDevices& d) { d.setPadButton(0, PadButton::X, true); }, "Reload", 1.0f},
        {"q", [](InputDevices& d) { d.setKey("q", true); }, "GunChange", 1.0f},
        {"the wheel", [](InputDevices& d) { d.setMouseButton(MouseButton::Wheel, true); }, "GunChange", 1.0f},
        {"pad's Y", [](InputDevices& d) { d.setPadButton(0, PadButton::Y, true); }, "GunChange", 1.0f},
        {"e", [](InputDevices& d) { d.setKey("e", true); }, "Use", 1.0f},
        {"pad's B", [](InputDevices& d) { d.setPadButton(0, PadButton::B, true); }, "Use", 1.0f,
         {"Handbrake", "MenuBack"}},
        {"escape", [](InputDevices& d) { d.setKey("escape", true); }, "Cancel", 1.0f, {"MenuBack"}},
        {"a phone's back key", [](InputDevices& d) { d.setKey("ac back", true); }, "Cancel", 1.0f, {"MenuBack"}},
        {"pad's Start", [](InputDevices& d) { d.setPadButton(0, PadButton::Start, true); }, "Cancel", 1.0f},
        {"return", [](InputDevices& d) { d.setKey("return", true); }, "Submit", 1.0f, {"MenuPress"}},
        {"keypad enter", [](InputDevices& d) { d.setKey("keypad enter", true); }, "Submit", 1.0f, {"MenuPress"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Input input;
        InputDevices devices;
        c.act(devices);
        devices.publish(input, 1.0f / 60.0f);
        for (const eng::InputAction& action : input.map().actions()) {
            const bool axis = action.kind == eng::InputKind::Axis;
            const float read = axis ? input.axisRaw(action.name) : static_cast<float>(input.button(action.name));
            const bool alsoHeld = std::find(c.also.begin(), c.also.end(), action.name) != c.also.end();
            const float alsoValue = axis ? c.value : 1.0f;
            EXPECT_FLOAT_EQ(read, action.name == c.name ? c.value : alsoHeld ? alsoValue : 0.0f) << action.name;
        }
    }
}

// The README's table of controls is read from the map: a name added here
// and not there leaves players without it.
TEST(GameInputMapTest, TheReadmesControlsTableNamesEveryInput)
{
    std::ifstream file(SNIPER_SOURCE_DIR "/README.md");
    ASSERT_TRUE(file) << "no README.md";
    std::stringstream readme;
    readme << file.rdbuf();
    const std::string text = readme.str();
    const eng::Input input;
    for (const eng::InputAction& action : input.map().actions()) {
        EXPECT_NE(text.find("`" + action.name + "`"), std::string::npos) << action.name;
    }
}

} // namespace
