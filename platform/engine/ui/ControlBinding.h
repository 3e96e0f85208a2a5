#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/scene/FieldCodec.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/core/Value.h"

namespace eng {

class Component;
class GameObject;

// A control's call of a component method by name, as scene data writes it:
//     {"target": "Canvas/Controller", "method": "Play", "arg": 3, "component": "MainMenuUIController"}
// Without "component" the call goes to the first component on the target that has the method.
// "arg" is a whole number, true/false for a method that takes a bool (a
// hold control binds `Sprint` with true on press and false on release), or a
// text for a method that takes one (a briefing types its line).
struct ControlBinding {
    std::string targetPath;
    std::string method;
    std::optional<Value> arg; // an int, a bool or a text
    std::string component;
    ObjectRef target;

    // Calls the method. A control that carries a value (a slider) passes it to
    // methods that take a float when the binding has no argument of its own.
    // A target that has gone from the scene since loading gives an error line.
    void invoke(std::optional<float> value = std::nullopt) const;

    // The component the call would reach on `object`, or nullptr.
    Component* receiver(const GameObject& object) const;
};

// Fires every binding of a list in order.
void invokeAll(const std::vector<ControlBinding>& bindings, std::optional<float> value = std::nullopt);

template <> struct FieldCodec<ControlBinding> {
    static const char* name() { return "binding"; }
    static void read(ControlBinding& m, const nlohmann::json& v, FieldContext& ctx);
};

} // namespace eng
