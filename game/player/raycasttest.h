#pragma once

#include "platform/engine/scene/Component.h"

namespace sniper {

// A diagnostic: every frame, names in the log what lies within 20 units
// along its object's forward axis.
class raycasttest : public eng::Component {
protected:
    void onFrame() override;
};

} // namespace sniper
