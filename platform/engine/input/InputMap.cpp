/*
 * Keeps the declared actions in order and judges component uses against them. Registrations feed
 * one shared map through the same `add` that guards a map built from a list, so names stay unique
 * in both, and `fault` relies on that when it takes the first match as the only one.
 */
#include "platform/engine/input/InputMap.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

namespace eng {

namespace {

const char* kindName(InputKind kind) { return kind == InputKind::Axis ? "axis" : "button"; }

const char* controlName(TouchControl control)
{
    return control == TouchControl::StickX ? "a touch stick's deflection across" : "a touch stick's deflection up";
}

} // namespace

InputMap::InputMap(std::initializer_list<InputAction> actions)
{
    for (const InputAction& a : actions) {
        add(a);
    }
}

void InputMap::add(InputAction action)
{
    if (action.name.empty()) {
        throw std::invalid_argument("an input action needs a name");
    }
    if (find(action.name)) {
        throw std::invalid_argument(fmt::format("the input map declares \"{}\" twice", action.name));
    }
    actions_.push_back(std::move(action));
}

const InputAction* InputMap::find(std::string_view name) const
{
    const auto it =
        std::find_if(actions_.begin(), actions_.end(), [&](const InputAction& a) { return a.name == name; });
    // Points into the vector, so a later `add` may leave it dangling.
    return it == actions_.end() ? nullptr : &*it;
}

std::string InputMap::fault(const InputUse& use, const std::string& name) const
{
    const char* verb = use.publishedAs ? "publishes" : "reads";
    const InputAction* action = find(name);
    if (!action) {
        return fmt::format("{} the input {} \"{}\", which the input map does not declare", verb, kindName(use.kind),
                           name);
    }
    // Checked before the touch binding, so a use of the wrong kind is reported as that.
    if (action->kind != use.kind) {
        return fmt::format("{} \"{}\" as an input {}, but the input map declares it a {}", verb, name,
                           kindName(use.kind), kindName(action->kind));
    }
    if (use.publishedAs &&
        std::find(action->touch.begin(), action->touch.end(), *use.publishedAs) == action->touch.end()) {
        return fmt::format("publishes \"{}\" from {}, which the input map does not bind it to", name,
                           controlName(*use.publishedAs));
    }
    return {};
}

InputMap& InputMap::registry()
{
    // Built on first call, so static registrations in other source files can run in any order.
    static InputMap map;
    return map;
}

const InputMap& InputMap::registered() { return registry(); }

InputMapRegistration::InputMapRegistration(std::initializer_list<InputAction> actions)
{
    for (const InputAction& a : actions) {
        // A repeated name throws here; from a static object nothing can catch that, and the
        // program terminates at startup.
        InputMap::registry().add(a);
    }
}

} // namespace eng
