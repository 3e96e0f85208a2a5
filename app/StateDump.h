#pragma once

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

namespace app {

// The state a run ends with, for tools and tests: the mission record, the
// time scale, the active scene and every stored setting.
nlohmann::json dumpState(const eng::Engine& engine);

} // namespace app
