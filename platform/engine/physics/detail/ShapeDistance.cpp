/*
 * Measures the signed gap between two convex shapes, choosing the method by their types. Sphere
 * pairs and a sphere with a box, in either order, have direct formulas whose result is checked
 * against `within` at the end; every other pair goes to `gjk`, which makes that check itself. A
 * gap of exactly `within` still counts.
 */
#include "platform/engine/physics/detail/ShapeDistance.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

namespace eng {

namespace {

// Centres 5 apart with radii 2 and 1 leave a gap of 2; centres 2 apart give -1, an overlap.
btScalar sphereSphere(const btSphereShape& a, const btTransform& poseA, const btSphereShape& b,
                      const btTransform& poseB)
{
    return (poseA.getOrigin() - poseB.getOrigin()).length() - a.getRadius() - b.getRadius();
}

// The sphere's centre in the box's frame, against the nearest point of the box.
btScalar sphereBox(const btSphereShape& sphere, const btTransform& spherePose, const btBoxShape& box,
                   const btTransform& boxPose)
{
    // In this frame the box is centred on the origin and lined up with the axes, so clamping each
    // coordinate finds its nearest point.
    const btVector3 centre = boxPose.invXform(spherePose.getOrigin());
    const btVector3 half = box.getHalfExtentsWithMargin();
    btVector3 nearest = centre;
    nearest.setMax(-half);
    nearest.setMin(half);
    // Clamping leaves a coordinate within range untouched, so an exact comparison tells outside
    // from inside. With half extents of 1, centre (3, 0, 0) clamps to (1, 0, 0): 2 away, or 1.5
    // for a sphere of radius 0.5.
    if (nearest != centre) {
        return (centre - nearest).length() - sphere.getRadius();
    }
    // Inside: as deep as the nearest face is far.
    const btScalar depth = std::min({half.x() - std::abs(centre.x()), half.y() - std::abs(centre.y()),
                                     half.z() - std::abs(centre.z())});
    return -depth - sphere.getRadius();
}

std::optional<btScalar> gjk(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                            const btTransform& poseB, btScalar within)
{
    btVoronoiSimplexSolver simplex;
    // Called on by the detector when the shapes overlap too deeply for GJK alone to give a
    // distance.
    btGjkEpaPenetrationDepthSolver penetration;
    btGjkPairDetector detector(&a, &b, &simplex, &penetration);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = poseA;
    input.m_transformB = poseB;
    // GJK measures between the shapes' cores; the margins are added back.
    const btScalar reach = within + a.getMargin() + b.getMargin();
    input.m_maximumDistanceSquared = reach * reach;
    btPointCollector result;
    detector.getClosestPoints(input, result, nullptr);
    // The search reach is wider than `within`, so a result can come back farther off than was
    // asked for and is dropped here.
    if (!result.m_hasResult || result.m_distance > within) {
        return std::nullopt;
    }
    return result.m_distance;
}

} // namespace

std::optional<btScalar> convexDistance(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                                       const btTransform& poseB, btScalar within)
{
    const int typeA = a.getShapeType();
    const int typeB = b.getShapeType();
    std::optional<btScalar> distance;
    if (typeA == SPHERE_SHAPE_PROXYTYPE && typeB == SPHERE_SHAPE_PROXYTYPE) {
        distance = sphereSphere(static_cast<const btSphereShape&>(a), poseA, static_cast<const btSphereShape&>(b),
                                poseB);
    } else if (typeA == SPHERE_SHAPE_PROXYTYPE && typeB == BOX_SHAPE_PROXYTYPE) {
        distance = sphereBox(static_cast<const btSphereShape&>(a), poseA, static_cast<const btBoxShape&>(b), poseB);
    } else if (typeA == BOX_SHAPE_PROXYTYPE && typeB == SPHERE_SHAPE_PROXYTYPE) {
        // The arguments are swapped so the sphere comes first, each shape keeping its own pose;
        // the distance is the same either way round.
        distance = sphereBox(static_cast<const btSphereShape&>(b), poseB, static_cast<const btBoxShape&>(a), poseA);
    } else {
        return gjk(a, poseA, b, poseB, within);
    }
    if (*distance > within) {
        return std::nullopt;
    }
    return distance;
}

} // namespace eng
