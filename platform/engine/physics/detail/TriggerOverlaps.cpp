/*
 * Finds which colliders a trigger touches or nearly touches in one other object, and appends them
 * to `found_`. `test` works out how near counts, then sends a convex trigger against a measurable
 * object to `testPart`, which measures each part directly, and any other pair to `testConcave`,
 * which asks Bullet for contact points. Both routes end in `keep`, which marks whether the pair
 * really touches or is only within the margin.
 */
#include "platform/engine/physics/detail/TriggerOverlaps.h"

#include <algorithm>
#include <utility>

#include "platform/engine/physics/detail/PhysicsRecords.h"
#include "platform/engine/physics/detail/ShapeDistance.h"

namespace eng {

namespace {

// Convex shapes, and bodies: compounds of convex parts, or empty.
bool measurable(const btCollisionObject& o)
{
    // Bullet classes the empty shape as concave, so it needs naming here; `testPart` then finds
    // nothing in it to measure.
    const btCollisionShape* shape = o.getCollisionShape();
    return shape->isConvex() || shape->isCompound() || shape->getShapeType() == EMPTY_SHAPE_PROXYTYPE;
}

bool boxesMeet(const btVector3& minA, const btVector3& maxA, const btVector3& minB, const btVector3& maxB)
{
    // Boxes meet only if their ranges overlap on all three axes; sharing just a face counts, as
    // with 0 to 1 and 1 to 2.
    return minA.x() <= maxB.x() && minB.x() <= maxA.x() && minA.y() <= maxB.y() && minB.y() <= maxA.y() &&
           minA.z() <= maxB.z() && minB.z() <= maxA.z();
}

// The collider behind one side of a one-off test. The parts of a body are
// told apart by their own shapes, which point back at their records; a
// mesh's side carries the triangle it met, so its object speaks for it.
ColliderRecord* recordBehind(const btCollisionObjectWrapper& side)
{
    const btCollisionObject* object = side.getCollisionObject();
    // This pointer is the one `ShapeBuilder::build` sets on the collider's own shape. It can be
    // read only from a body's part, since a mesh's side may show a passing triangle shape instead.
    if (object->getUserIndex() == kBodyObject && side.getCollisionShape()) {
        return static_cast<ColliderRecord*>(side.getCollisionShape()->getUserPointer());
    }
    return recordOf(object, -1);
}

// The nearest approach of each pair of colliders a one-off test reports.
struct NearestPoints : btCollisionWorld::ContactResultCallback {
    explicit NearestPoints(const btCollisionObject& t) : trigger(&t) {}

    const btCollisionObject* trigger;
    std::vector<std::pair<ColliderRecord*, btScalar>> nearest; // by the other collider

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override
    {
        // The trigger can be on either side of a reported point, so the other side is found by
        // comparing objects.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == trigger ? w1 : w0;
        ColliderRecord* r = recordBehind(*other);
        if (!r || point.getDistance() > m_closestDistanceThreshold) {
            return 0;
        }
        auto at = std::find_if(nearest.begin(), nearest.end(), [r](const auto& n) { return n.first == r; });
        if (at == nearest.end()) {
            nearest.emplace_back(r, point.getDistance());
        } else {
            // Many points can be reported for one collider and the least distance stands: 0.02
            // followed by -0.01 leaves -0.01, so touching at one point is enough.
            at->second = std::min(at->second, point.getDistance());
        }
        return 0;
    }
};

} // namespace

btScalar TriggerOverlaps::margin(const btCollisionObject& a, const btCollisionObject& b)
{
    // Bullet's threshold grows with a shape's size, so the smaller shape sets the margin:
    // thresholds of 0.02 and 0.5 give 0.02.
    return std::min(a.getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold),
                    b.getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold));
}

void TriggerOverlaps::test(btCollisionObject& trigger, btCollisionObject& other)
{
    const btScalar within = margin(trigger, other);
    const btCollisionShape* shape = trigger.getCollisionShape();
    // Both conditions matter: the first makes the cast to a convex shape valid, the second keeps
    // meshes out of `testPart`, which would skip them as not convex.
    if (shape->isConvex() && measurable(other)) {
        testPart(recordOf(&trigger, -1), *static_cast<const btConvexShape*>(shape), trigger.getWorldTransform(),
                 other, within);
    } else {
        testConcave(trigger, other, within);
    }
}

// The trigger's shape against every part of `other` whose box it reaches.
void TriggerOverlaps::testPart(ColliderRecord* trigger, const btConvexShape& shape, const btTransform& pose,
                               const btCollisionObject& other, btScalar within)
{
    btVector3 minA;
    btVector3 maxA;
    shape.getAabb(pose, minA, maxA);
    const btVector3 reach(within, within, within);
    // Widening one of the two boxes is enough: with a margin of 0.02, a trigger ending at 1
    // reaches 1.02 and still meets a part starting at 1.015. This cheap check spares distant parts
    // the distance measurement.
    minA -= reach;
    maxA += reach;
    auto against = [&](int part, const btCollisionShape* partShape, const btTransform& partPose) {
        if (!partShape->isConvex()) {
            return; // a body without parts touches nothing
        }
        btVector3 minB;
        btVector3 maxB;
        partShape->getAabb(partPose, minB, maxB);
        if (!boxesMeet(minA, maxA, minB, maxB)) {
            return;
        }
        if (const auto distance =
                convexDistance(shape, pose, *static_cast<const btConvexShape*>(partShape), partPose, within)) {
            keep(trigger, recordOf(&other, part), *distance);
        }
    };
    const btCollisionShape* otherShape = other.getCollisionShape();
    if (!otherShape->isCompound()) {
        against(-1, otherShape, other.getWorldTransform());
        return;
    }
    const auto& compound = *static_cast<const btCompoundShape*>(otherShape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        // A child's transform is relative to its body, so the body's pose is applied first. The
        // child's index also serves as the part number given to `recordOf`, so the two must keep
        // the same order.
        against(i, compound.getChildShape(i), other.getWorldTransform() * compound.getChildTransform(i));
    }
}

void TriggerOverlaps::testConcave(btCollisionObject& trigger, btCollisionObject& other, btScalar within)
{
    NearestPoints points(trigger);
    // Must be set before the test runs, as both Bullet's search and the callback's own filter go
    // by it.
    points.m_closestDistanceThreshold = within;
    world_.contactPairTest(&trigger, &other, points);
    for (const auto& [record, distance] : points.nearest) {
        keep(recordOf(&trigger, -1), record, distance);
    }
}

void TriggerOverlaps::keep(ColliderRecord* trigger, ColliderRecord* other, btScalar distance)
{
    if (trigger && other) {
        // A distance of 0 counts as touching; 0.01 within a margin of 0.02 is still recorded, but
        // as not touching. A side without a record adds nothing.
        found_.push_back(TriggerContact{trigger, other, distance <= 0});
    }
}

} // namespace eng
