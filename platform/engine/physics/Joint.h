#pragma once

#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/core/SubsystemMember.h"
#include "platform/engine/physics/Rigidbody.h"

namespace eng {

class JointRoster;
class PhysicsWorld;
struct JointRecord;

class Joint;
extern template class SubsystemMember<Joint, PhysicsWorld>; // in Joint.cpp

// Holds the rigidbody on its object to `connectedBody` at an anchor, so the
// two turn about it within the limits the kind of joint sets. The two bodies
// no longer collide with each other. The joint takes hold at the next physics
// step, with the bodies as they then stand: that pose is its rest pose.
class Joint : public SubsystemMember<Joint, PhysicsWorld> {
public:
    ComponentRef<Rigidbody> connectedBody;
    // In this object's own space.
    Vec3 anchor{0.0f};
    Vec3 axis{1.0f, 0.0f, 0.0f};

    // The fields every joint type shares, for the types' registrations.
    template <class T> static void describeFields(TypeBuilder<T>& t)
    {
        t.template field<ComponentRef<Rigidbody>>("connectedBody", &T::connectedBody);
        t.template field<Vec3>("anchor", &T::anchor);
        t.template field<Vec3>("axis", &T::axis);
    }

    // The anchor where it stands in the world now.
    Vec3 worldAnchor() const;
    // Whether the joint holds its bodies together in the simulation now.
    bool holding() const;

private:
    friend class PhysicsWorld;
    friend class JointRoster;

    PhysicsWorld* world_ = nullptr;
    JointRecord* record_ = nullptr;
};

} // namespace eng
