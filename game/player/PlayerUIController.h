#pragma once

#include "platform/engine/Component.h"

namespace sniper {

// The player's on-screen controls: each method raises one hub event. Every
// frame, paused or not, it also asks the HUD to refresh health and ammunition.
class PlayerUIController : public eng::Component {
public:
    void FirePressed();
    void FireReleased();
    void ZoomPressed();
    void ZoomReleased();
    void RunPressed();
    void RunReleased();
    void GunChangePressed();
    void GunChangeReleased();
    void JumpPressed();
    void JumpUnPressed();
    void ZoomValueChange();
    // Only 0 raises Reload; the controls pass other values that mean nothing.
    void Reload(int i);

protected:
    void onFrame() override;
};

} // namespace sniper
