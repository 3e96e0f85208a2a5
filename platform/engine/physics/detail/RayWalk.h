#pragma once

// Private to the physics layer: only its .cpp files include this.

#include <vector>

#include <btBulletCollisionCommon.h>

namespace eng {

// A closest-hit ray test over the world's objects and the trigger volumes.
// Bullet's own test walks its broadphase trees and checks every box along
// the whole ray, however close its first hit. Here the world's objects are
// met column by column along the broadphase's grid, and the trigger tree is
// walked nearest box first; either way the ray stops at the first box that
// starts beyond the closest hit so far, so a ray costs what lies before its
// hit, not what lies along its length or in the rest of the world. The
// objects it does reach are tested by Bullet's single-object ray test, as in
// Bullet's walk.
class RayWalk {
public:
    RayWalk(const btCollisionWorld& world, const btVector3& from, const btVector3& to);

    // The objects of Bullet's world and, if given, the trigger volumes'
    // tree, whose leaves are records.
    void closest(const btDbvt* triggers, btCollisionWorld::RayResultCallback& result) const;

    // How far along the ray the closest hit so far lies.
    btScalar limit(const btCollisionWorld::RayResultCallback& result) const;
    // Where the ray enters the box, if it does before `limit`.
    bool enters(const btDbvtVolume& box, btScalar limit, btScalar& at) const;

    // A node of the trigger tree still to visit, and where the ray enters its box.
    struct Pending {
        const btDbvtNode* node;
        btScalar at;
    };

private:
    void walk(const btDbvtNode* root, btDbvt::ICollide& tester,
              const btCollisionWorld::RayResultCallback& result) const;
    void descend(std::vector<Pending>& pending, Pending next, btDbvt::ICollide& tester,
                 const btCollisionWorld::RayResultCallback& result) const;
    static void push(std::vector<Pending>& pending, const Pending& p);

    const btCollisionWorld& world_;
    btTransform from_;
    btTransform to_;
    btVector3 inverseDirection_;
    unsigned int signs_[3];
    btScalar length_ = 0;
};

} // namespace eng
