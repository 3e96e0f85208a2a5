#pragma once

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
class GameObject;
}

namespace app {

// The state a run ends with, for tools, tests and scripts: the mission
// record, the time scale, the active scene, every stored setting, and the
// parts below as far as the scene has them. Each part is one function that
// reads its components by type, so a new kind of target or screen is one
// more function here.
nlohmann::json dumpState(eng::Engine& engine);

// Where `aim target N` points: the N-th living target of the dump's list,
// at its head or the centre of its body; nullptr when there is none.
const eng::GameObject* livingTarget(eng::Engine& engine, std::size_t index, bool head);

} // namespace app
