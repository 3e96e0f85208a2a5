#pragma once

// Private to the physics layer: only its .cpp files include this.

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace eng {

class Joint;
class Rigidbody;
struct BodyRecord;

// The physics side of one joint: the Bullet constraint between its two
// bodies while both are in the world.
struct JointRecord {
    Joint* joint = nullptr; // null once the joint has been freed
    std::uint64_t serial = 0;
    bool leaving = false;
    // The bodies the constraint was made between; only compared, never
    // followed, since either may be gone by then.
    const BodyRecord* bodyA = nullptr;
    const BodyRecord* bodyB = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
};

// The joints taking part. A constraint is made at the step after its joint
// and both its bodies are in the world, and taken out before either body
// leaves it, since Bullet holds its bodies by pointer.
class JointRoster {
public:
    explicit JointRoster(btDiscreteDynamicsWorld& world) : world_(world) {}
    ~JointRoster();
    JointRoster(const JointRoster&) = delete;
    JointRoster& operator=(const JointRoster&) = delete;

    void join(Joint& joint);
    void leave(Joint& joint);
    void forget(Joint& joint);

    // Before the bodies' records change: constraints whose joint or either
    // body is leaving come out of the world, and leaving joints are dropped.
    void dropBroken();
    // After they changed: joints whose bodies are in the world take hold.
    void makeConstraints();
    void clear();

    static const BodyRecord* recordOf(const Rigidbody& rb);

private:
    bool broken(const JointRecord& r) const;
    void removeConstraint(JointRecord& r);
    void makeConstraint(JointRecord& r);

    btDiscreteDynamicsWorld& world_;
    std::vector<std::unique_ptr<JointRecord>> joints_; // in joining order
    std::uint64_t nextSerial_ = 1;
    bool waiting_ = false; // some joint has no constraint yet
};

} // namespace eng
