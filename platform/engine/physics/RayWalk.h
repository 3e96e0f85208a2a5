#pragma once

// Private to the physics layer: only its .cpp files include this.

#include <btBulletCollisionCommon.h>

namespace eng {

// Bullet's world ray test, split so that a caller may walk only the start of
// the ray. Bullet's own test checks every bounding box along the whole ray,
// however close its first hit; walking a prefix visits exactly the leaves of
// the full walk that the ray enters within the prefix, in the same order and
// tested against the same full ray, so each answer is the one the full test
// gives among those leaves.
class RayWalk {
public:
    RayWalk(const btCollisionWorld& world, const btVector3& from, const btVector3& to);

    // The distance along the ray that the full test covers.
    btScalar length() const { return length_; }
    // Tests every object whose box the ray enters before `reach`.
    void walk(btScalar reach, btCollisionWorld::RayResultCallback& result) const;
    // The same through the trigger volumes' tree, whose leaves are records.
    void walkTriggers(const btDbvt& triggers, btScalar reach, btCollisionWorld::RayResultCallback& result) const;

private:
    void walkTree(const btDbvt& tree, btScalar reach, btDbvt::ICollide& tester) const;

    const btCollisionWorld& world_;
    btTransform from_;
    btTransform to_;
    btVector3 inverseDirection_;
    unsigned int signs_[3];
    btScalar length_ = 0;
};

} // namespace eng
