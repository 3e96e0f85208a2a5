#pragma once

#include <functional>
#include <optional>
#include <string>

namespace eng {

class Component;

enum class InputKind { Axis, Button };

// What an on-screen touch control publishes: a stick's deflection across
// (right positive) or up (up positive).
enum class TouchControl { StickX, StickY };

// A named input that a component type reads, or, as a touch control,
// publishes. Types declare their uses when they register; the scene loader
// checks every one against the input map, so a name nothing declares fails
// the scene that loads it instead of reading 0 for ever.
struct InputUse {
    InputKind kind = InputKind::Axis;
    // Set for a touch control publishing the input.
    std::optional<TouchControl> publishedAs;
    // The name this component uses: a fixed one, or a field's value.
    std::function<std::string(const Component&)> name;
};

} // namespace eng
