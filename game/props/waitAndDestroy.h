#pragma once

#include "platform/engine/scene/Component.h"

namespace sniper {

// Removes its object `waitTime` seconds of game time after it appears:
// debris, spent effects.
class waitAndDestroy : public eng::Component {
public:
    float waitTime = 5.0f;

protected:
    void onStarted() override;
};

} // namespace sniper
