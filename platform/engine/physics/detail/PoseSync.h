#pragma once

// Private to the physics layer: only its .cpp files include this.

#include <btBulletDynamicsCommon.h>

namespace eng {

class BulletObjects;
class PhysicsRoster;
struct BodyRecord;

// Carries poses across the step: transforms into Bullet before it (game
// code and animation move colliders and kinematic bodies), and dynamic
// bodies' poses back to their transforms after it.
class PoseSync {
public:
    PoseSync(PhysicsRoster& roster, BulletObjects& objects) : roster_(roster), objects_(objects) {}

    void pushPoses(float dt);
    void writeBack();

private:
    void pushColliders();
    void pushBody(BodyRecord& b, float dt);
    void updateParts(BodyRecord& b, const btTransform& pose);

    PhysicsRoster& roster_;
    BulletObjects& objects_;
};

} // namespace eng
