/*
 * Reaches the mission state through the engine's GameSubsystem, which owns it, so the reference
 * returned is good for as long as that subsystem lives. The component form just forwards its
 * engine.
 */
#include "game/state/Constants.h"

#include <stdexcept>

#include "game/state/GameSubsystem.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/Component.h"

namespace sniper {

Constants& Constants::of(const eng::Component& component) { return of(component.engine()); }

Constants& Constants::of(const eng::Engine& engine)
{
    auto* game = engine.subsystem<GameSubsystem>();
    if (!game) {
        throw std::logic_error("the mission state needs the game's subsystem: install GameSubsystem in the engine");
    }
    return game->constants();
}

} // namespace sniper
