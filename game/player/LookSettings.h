#pragma once

#include "platform/engine/scene/Component.h"

namespace sniper {

// Hands the player's look settings to the kit every frame, before the look
// and the zoom run: the look sensitivity, or the scoped one while zoomed (on
// top of the zoom's own slowing), the inverted look and the field of view.
// It lives on the player object, ahead of the kit's aiming.
class LookSettings : public eng::Component {
protected:
    void onFrame() override;
};

} // namespace sniper
