#pragma once

#include "game/state/Constants.h"
#include "platform/engine/core/Subsystem.h"
#include "platform/engine/render/DynamicResolution.h"

namespace eng {
class Engine;
}

namespace sniper {

// The game's own part of the engine: what lives from the engine's start to its
// end, across scene loads, and belongs to the game. It owns the mission state,
// so a new engine (a new app run, or a test's) starts from its initial values,
// and the 3D view's dynamic scale.
class GameSubsystem : public eng::Subsystem {
public:
    // Adds the subsystem to the engine unless it has one; either way returns it.
    static GameSubsystem& install(eng::Engine& engine);

    Constants& constants() { return constants_; }
    // Kept from scene to scene, so a mission starts at the scale the menu found.
    eng::DynamicResolution& resolution() { return resolution_; }

private:
    Constants constants_;
    eng::DynamicResolution resolution_;
};

} // namespace sniper
