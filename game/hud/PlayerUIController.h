#pragma once

#include "platform/engine/scene/Component.h"

namespace sniper {

// The player's on-screen controls: each method raises one hub event. Every
// frame, paused or not, it also asks the HUD to refresh health and ammunition.
// The desktop's and the game controller's fire, zoom, reload and gun-change
// inputs come in here too, so that they act exactly as the buttons do.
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

private:
    void readDeviceControls();
    // A mouse press on an on-screen control belongs to the control, not to the gun.
    bool pointerOnControl() const;

    bool fireHeld_ = false;
    bool zoomHeld_ = false;
    bool gunChangeHeld_ = false;
};

} // namespace sniper
