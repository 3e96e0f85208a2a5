/*
 * Registers the cone joint's type under its name during static initialisation, adding its three
 * angle limits to the shared joint fields.
 */
#include "platform/engine/physics/ConeTwistJoint.h"

namespace eng {

namespace {

const Registration<ConeTwistJoint> registration("ConeTwistJoint", [](TypeBuilder<ConeTwistJoint>& t) {
    Joint::describeFields(t);
    t.field("swingLimit1", &ConeTwistJoint::swingLimit1)
        .field("swingLimit2", &ConeTwistJoint::swingLimit2)
        .field("twistLimit", &ConeTwistJoint::twistLimit);
});

} // namespace

} // namespace eng
