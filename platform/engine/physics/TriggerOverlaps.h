#pragma once

// Private to the physics layer: only its .cpp files include this.

#include <vector>

#include <btBulletCollisionCommon.h>

namespace eng {

// A part of one object near or in a part of another during a step. A part
// is a compound's child by index, or -1 for an object's whole shape.
struct PartOverlap {
    const btCollisionObject* a = nullptr;
    int partA = -1;
    const btCollisionObject* b = nullptr;
    int partB = -1;
    bool overlapping = false; // otherwise only within the contact margin
};

// Tests the pairs that involve a trigger without Bullet's contact manifolds:
// a trigger only needs to know what it overlaps, and a herd's detection
// volumes make tens of thousands of such pairs, each of which would keep a
// manifold and a collision algorithm alive.
class TriggerOverlaps {
public:
    // A trigger's convex shape against anything convex, a body's compound
    // of convex parts or a body without parts. Concave meshes are left to Bullet.
    static bool handles(const btCollisionObject& a, const btCollisionObject& b);
    void test(const btCollisionObject& a, const btCollisionObject& b);

    void clear() { found_.clear(); }
    const std::vector<PartOverlap>& found() const { return found_; }

private:
    // Keeps a touching pair touching until the shapes are this far apart,
    // as Bullet's manifolds do, so a trigger does not flicker at its edge.
    static btScalar margin(const btCollisionObject& a, const btCollisionObject& b);
    void testPart(const btCollisionObject& a, int partA, const btConvexShape& shapeA, const btTransform& poseA,
                  const btCollisionObject& b, btScalar within);

    std::vector<PartOverlap> found_;
};

} // namespace eng
