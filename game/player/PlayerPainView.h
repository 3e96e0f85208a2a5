#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/ui/Image.h"

namespace sniper {

class FPSPlayer;

// Shows the player's pain and death on the HUD: a red flash over the view
// as strong as the last hit, and the screen fading to black after death.
// The jolt and the dead player's tilt are shown by the camera.
class PlayerPainView : public eng::Component {
public:
    eng::ComponentRef<FPSPlayer> player;
    eng::ComponentRef<eng::Image> painFlash;
    eng::ComponentRef<eng::Image> deathFade;
    // The flash's opacity at its strongest.
    float maxFlashAlpha = 0.6f;

protected:
    void onFrame() override;
};

} // namespace sniper
