#pragma once

#include "game/state/GameSubsystem.h"
#include "platform/engine/core/Engine.h"

namespace bench_support {

// Starts a mission headless, from a fresh mission state, as a player who has
// fired once in this app run (so the targets move and fight), and takes it
// past the briefing as its OK does.
inline void startMission(eng::Engine& engine, int level)
{
    sniper::Constants& state = sniper::GameSubsystem::install(engine).constants();
    state = {};
    state.level = level;
    state.fired = true;
    engine.loadSceneNow("GamePlay");
    for (int i = 0; i < 60; ++i) {
        engine.frame(1.0f / 60.0f);
    }
    engine.setTimeScale(1.0f);
}

} // namespace bench_support
