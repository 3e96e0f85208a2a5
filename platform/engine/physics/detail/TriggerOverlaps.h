#pragma once

// Private to the physics layer: only its .cpp files include this.

#include <vector>

#include <btBulletCollisionCommon.h>

namespace eng {

struct ColliderRecord;

// A trigger and a collider (a part of a body, or one with an object of its
// own) that overlap in a step, or are only within the contact margin.
struct TriggerContact {
    ColliderRecord* trigger = nullptr;
    ColliderRecord* other = nullptr;
    bool overlapping = false;
};

// Measures a trigger against an object exactly, without the contact
// manifolds Bullet would keep for the pair: a trigger only needs to know
// what it overlaps. Convex shapes and the compounds of bodies are measured
// directly; a concave mesh on either side goes through Bullet's one-off test.
class TriggerOverlaps {
public:
    explicit TriggerOverlaps(btCollisionWorld& world) : world_(world) {}

    void test(btCollisionObject& trigger, btCollisionObject& other);

    void clear() { found_.clear(); }
    const std::vector<TriggerContact>& found() const { return found_; }

private:
    // Keeps a touching pair touching until the shapes are this far apart,
    // as Bullet's manifolds do, so a trigger does not flicker at its edge.
    static btScalar margin(const btCollisionObject& a, const btCollisionObject& b);
    void testPart(ColliderRecord* trigger, const btConvexShape& shape, const btTransform& pose,
                  const btCollisionObject& other, btScalar within);
    void testConcave(btCollisionObject& trigger, btCollisionObject& other, btScalar within);
    void keep(ColliderRecord* trigger, ColliderRecord* other, btScalar distance);

    btCollisionWorld& world_;
    std::vector<TriggerContact> found_;
};

} // namespace eng
