#pragma once

#include <string>

namespace app {

// One checked line of a scenario script.
struct ScriptCommand {
    enum class Op { Wait, Frames, Click, Press, Release, Key, Mouse, Axis, Look, Aim, AimTarget, State, Expect, Screenshot };
    Op op = Op::State;
    int line = 0;
    // The control, key, mouse button, axis, object path, JSON pointer or file.
    std::string name;
    bool down = false;  // key, mouse
    bool head = false;  // aim target
    long count = 0;     // frames (a wait's too); the target's index
    double first = 0;   // seconds, the axis value, yaw
    double second = 0;  // pitch
    std::string compare; // expect: "==", "!=", "<", "<=", ">", ">="
    std::string value;   // expect: the value as written (JSON, or a bare word as a string)
};

} // namespace app
