#pragma once

#include "platform/engine/physics/Joint.h"

namespace eng {

// A joint that turns about `axis` only, like a knee or an elbow, between two
// angles in degrees from the rest pose (positive turns the right-handed way
// about the axis, as seen from the connected body).
class HingeJoint : public Joint {
public:
    float lowerLimit = -90.0f;
    float upperLimit = 90.0f;
};

} // namespace eng
