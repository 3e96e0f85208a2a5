#pragma once

#include "platform/engine/physics/Joint.h"

namespace eng {

// A joint that turns about `axis` only, like a knee, an elbow or a waist that
// bends but does not twist, between two angles in degrees either side of the
// pose it took hold in.
class HingeJoint : public Joint {
public:
    float lowerLimit = -90.0f;
    float upperLimit = 90.0f;
};

} // namespace eng
