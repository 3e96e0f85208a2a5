#pragma once

#include "platform/ad_services.h"

namespace eng {

class Engine;

// Where the game finds its engine's ad services. The ad kit keeps the
// choice, so the engine names no ad service; with none provided, the game
// reaches services that have nothing to show.
class AdServiceLocator {
public:
    // Never fails: without services of their own an engine's are the do-nothing ones.
    static AdServices& services(const Engine& engine);
    // The engine does not own them; nullptr puts the do-nothing ones back.
    static void provide(Engine& engine, AdServices* services);
};

} // namespace eng
