#pragma once

#include "platform/engine/physics/Joint.h"

namespace eng {

// A ball joint, like a shoulder, a hip or a neck: `axis` swings within a cone
// around where it rests, and the body twists about it, each within a limit in
// degrees either way. The two swing limits are about the axes across it.
class ConeTwistJoint : public Joint {
public:
    float swingLimit1 = 45.0f;
    float swingLimit2 = 45.0f;
    float twistLimit = 20.0f;
};

} // namespace eng
