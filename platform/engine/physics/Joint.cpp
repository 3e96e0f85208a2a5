/*
 * Answers for a joint from its live transform and its record, and holds the one shared
 * instantiation of its membership base.
 */
#include "platform/engine/physics/Joint.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/physics/detail/JointRoster.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace eng {

template class SubsystemMember<Joint, PhysicsWorld>;

Vec3 Joint::worldAnchor() const { return transform().transformPoint(anchor); }

bool Joint::holding() const { return record_ && record_->constraint; }

} // namespace eng
