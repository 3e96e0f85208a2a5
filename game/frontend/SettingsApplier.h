#pragma once

#include "platform/engine/scene/Component.h"

namespace sniper {

class PlayerSettings;

// Puts the player's whole-game settings into effect: the master and effects
// volumes and the 3D view's render scale, lowered while the frames cannot
// keep their pace when the dynamic scale is on. It reads them every frame,
// so a change on the settings screen is heard and seen in the frame it is
// made, and a fresh start picks up what was stored.
class SettingsApplier : public eng::Component {
protected:
    void onFrame() override { apply(true); }
    void onStarted() override { apply(false); }

private:
    // `frameOver`: the frame's length is news for the dynamic scale.
    void apply(bool frameOver);
    float renderScale(const PlayerSettings& settings, bool frameOver);
};

} // namespace sniper
