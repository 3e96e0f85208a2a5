/*
 * Registers the hinge's type during static initialisation, its two angle limits following the
 * shared joint fields.
 */
#include "platform/engine/physics/HingeJoint.h"

namespace eng {

namespace {

const Registration<HingeJoint> registration("HingeJoint", [](TypeBuilder<HingeJoint>& t) {
    Joint::describeFields(t);
    t.field("lowerLimit", &HingeJoint::lowerLimit).field("upperLimit", &HingeJoint::upperLimit);
});

} // namespace

} // namespace eng
