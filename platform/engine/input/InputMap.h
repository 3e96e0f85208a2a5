#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/input/InputAction.h"
#include "platform/engine/input/InputUse.h"

namespace eng {

// Every named axis and button there is, each declared once with its default
// bindings. The desktop layer publishes the bindings onto the names, touch
// controls publish onto the names that list them, and a scene that reads or
// publishes a name the map does not declare fails to load.
class InputMap {
public:
    InputMap() = default;
    // Throws std::invalid_argument for a nameless action or a name declared twice.
    InputMap(std::initializer_list<InputAction> actions);

    void add(InputAction action);
    const InputAction* find(std::string_view name) const;
    const std::vector<InputAction>& actions() const { return actions_; }

    // What is wrong with a component using `name` as `use` says, as the
    // rest of a sentence that begins with its type ("reads the input axis
    // \"Mouse Z\", which the input map does not declare"); empty when the use fits.
    std::string fault(const InputUse& use, const std::string& name) const;

    // What every new Input starts with: the actions registered so far.
    static const InputMap& registered();

private:
    friend struct InputMapRegistration;
    static InputMap& registry();

    std::vector<InputAction> actions_;
};

// Declares actions to the registered map from a static object in the
// declaring .cpp, the way components register:
//     const eng::InputMapRegistration registration({eng::InputButton("Jump").key("space")});
struct InputMapRegistration {
    explicit InputMapRegistration(std::initializer_list<InputAction> actions);
};

} // namespace eng
