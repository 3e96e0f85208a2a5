#pragma once

#include "platform/engine.h"

namespace sniper {

// The first-person kit's player component: only the state the input record
// and the view read so far. Health, damage and the crosshair come with the
// player's own work.
class FPSPlayer : public eng::Component {
public:
    float hitPoints = 100.0f;
    float maximumHitPoints = 100.0f;
    // The view is zoomed in.
    bool zoomed = false;
    // The player is being restarted: its inputs are held.
    bool restarting = false;
};

} // namespace sniper
