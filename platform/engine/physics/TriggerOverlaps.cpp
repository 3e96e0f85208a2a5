/*
 * Measures pairs of collision objects that involve a trigger and collects the parts that touch or
 * nearly touch. The test splits the first object into convex parts, and each of these is set
 * against the parts of the second, by boxes first and by exact distance only where the boxes meet.
 * Results pile up in found_ until it is cleared, so a pair tested twice is listed twice.
 */
#include "platform/engine/physics/TriggerOverlaps.h"

#include <algorithm>

#include "platform/engine/physics/PhysicsRecords.h"
#include "platform/engine/physics/ShapeDistance.h"

namespace eng {

namespace {

bool testable(const btCollisionObject& o)
{
    const btCollisionShape* shape = o.getCollisionShape();
    // A compound passes whatever its children are; those that are not convex are skipped later,
    // one by one.
    return shape->isConvex() || shape->isCompound() || shape->getShapeType() == EMPTY_SHAPE_PROXYTYPE;
}

bool boxesMeet(const btVector3& minA, const btVector3& maxA, const btVector3& minB, const btVector3& maxB)
{
    // Boxes that only share a face still meet: [0, 1] and [1, 2] pass, as 1 <= 1.
    return minA.x() <= maxB.x() && minB.x() <= maxA.x() && minA.y() <= maxB.y() && minB.y() <= maxA.y() &&
           minA.z() <= maxB.z() && minB.z() <= maxA.z();
}

} // namespace

bool TriggerOverlaps::handles(const btCollisionObject& a, const btCollisionObject& b)
{
    return (isTriggerObject(&a) || isTriggerObject(&b)) && testable(a) && testable(b);
}

btScalar TriggerOverlaps::margin(const btCollisionObject& a, const btCollisionObject& b)
{
    // Taking the smaller threshold makes the result the same whichever object comes first.
    return std::min(a.getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold),
                    b.getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold));
}

void TriggerOverlaps::test(const btCollisionObject& a, const btCollisionObject& b)
{
    const btScalar within = margin(a, b);
    const btCollisionShape* shape = a.getCollisionShape();
    if (shape->isConvex()) {
        testPart(a, -1, *static_cast<const btConvexShape*>(shape), a.getWorldTransform(), b, within);
        return;
    }
    if (!shape->isCompound()) {
        return; // a body without parts touches nothing
    }
    const auto& compound = *static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btCollisionShape* child = compound.getChildShape(i);
        if (child->isConvex()) {
            testPart(a, i, *static_cast<const btConvexShape*>(child),
                     a.getWorldTransform() * compound.getChildTransform(i), b, within);
        }
    }
}

// One convex part of `a` against every part of `b` whose box it reaches.
void TriggerOverlaps::testPart(const btCollisionObject& a, int partA, const btConvexShape& shapeA,
                               const btTransform& poseA, const btCollisionObject& b, btScalar within)
{
    btVector3 minA;
    btVector3 maxA;
    shapeA.getAabb(poseA, minA, maxA);
    const btVector3 reach(within, within, within);
    // Widening one box of the two is enough: with a margin of 0.02, a gap of 0.015 closes and the
    // pair gets measured.
    minA -= reach;
    maxA += reach;
    auto against = [&](int partB, const btCollisionShape* shapeB, const btTransform& poseB) {
        if (!shapeB->isConvex()) {
            return;
        }
        btVector3 minB;
        btVector3 maxB;
        shapeB->getAabb(poseB, minB, maxB);
        if (!boxesMeet(minA, maxA, minB, maxB)) {
            return;
        }
        const auto distance =
            convexDistance(shapeA, poseA, *static_cast<const btConvexShape*>(shapeB), poseB, within);
        if (distance) {
            // A distance of 0 counts as overlapping, while 0.01 is recorded as merely near.
            found_.push_back(PartOverlap{&a, partA, &b, partB, *distance <= 0});
        }
    };
    const btCollisionShape* shape = b.getCollisionShape();
    if (!shape->isCompound()) {
        // An empty shape also comes this way and is turned down by the convexity check.
        against(-1, shape, b.getWorldTransform());
        return;
    }
    const auto& compound = *static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        against(i, compound.getChildShape(i), b.getWorldTransform() * compound.getChildTransform(i));
    }
}

} // namespace eng
