/*
 * Installs the game's subsystem at most once per engine, so repeated calls return the same mission
 * state.
 */
#include "game/state/GameSubsystem.h"

#include <memory>

#include "platform/engine/core/Engine.h"

namespace sniper {

GameSubsystem& GameSubsystem::install(eng::Engine& engine)
{
    if (auto* installed = engine.subsystem<GameSubsystem>()) {
        return *installed;
    }
    auto game = std::make_unique<GameSubsystem>();
    // Taken before the move empties `game`; the object itself does not move.
    GameSubsystem& added = *game;
    engine.addSubsystem(std::move(game));
    return added;
}

} // namespace sniper
