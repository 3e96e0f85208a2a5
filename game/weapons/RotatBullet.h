#pragma once

#include "platform/engine/scene/Component.h"

namespace sniper {

// Spins the visible bullet about its own forward axis, 10 degrees a frame.
class RotatBullet : public eng::Component {
protected:
    void onFrame() override;
};

} // namespace sniper
