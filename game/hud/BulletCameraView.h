#pragma once

#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectRef.h"

namespace sniper {

// Clears the screen for the bullet camera: while a bullet flies, the HUD and
// the touch controls go, and only the clock stays, so the flight is seen
// whole. What it hid comes back when the bullet is gone; what it closed (the
// zoom slider of a scope the flight ended) stays closed until the player
// zooms again.
class BulletCameraView : public eng::Component {
public:
    std::vector<eng::ObjectRef> hideWhileFlying;
    std::vector<eng::ObjectRef> closeWhileFlying;

protected:
    void onFrame() override;

private:
    void clear();
    void restore();

    std::vector<eng::ObjectRef> hidden_;
    bool clear_ = false;
};

} // namespace sniper
