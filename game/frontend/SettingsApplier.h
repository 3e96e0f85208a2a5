#pragma once

#include "platform/engine/scene/Component.h"

namespace sniper {

// Puts the player's whole-game settings into effect: the master and effects
// volumes and the 3D view's render scale. It reads
// them every frame, so a change on the settings screen is heard and seen in
// the frame it is made, and a fresh start picks up what was stored.
class SettingsApplier : public eng::Component {
protected:
    void onFrame() override { apply(); }
    void onStarted() override { apply(); }

private:
    void apply();
};

} // namespace sniper
