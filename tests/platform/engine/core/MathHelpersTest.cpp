/*
 * Checks the math helpers for rotation, damped motion and boxes against values that can be worked
 * out by hand, including inputs beyond the usual range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/core/Math.h"

namespace {

// The dot product is the cosine of half the angle, hence the doubling. A quaternion and its
// negative are the same rotation, hence abs, and min keeps rounding above 1 from turning acos into
// NaN.
float angleBetween(const eng::Quat& a, const eng::Quat& b)
{
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

TEST(MathHelpersTest, TheClampedSlerpNeverPassesItsEnds)
{
    const eng::Quat from = eng::quatFromEuler(eng::Vec3(0, 0, 0));
    const eng::Quat to = eng::quatFromEuler(eng::Vec3(0, 40, 0));
    struct Case {
        float t;
        float degreesFromStart;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The ends lie 40 degrees apart, so 0.25 gives 10. Values outside 0 to 1 stop at the nearer
    // end, and NaN gives the start.
    for (const Case c : {Case{-2.0f, 0.0f}, Case{0.0f, 0.0f}, Case{0.25f, 10.0f}, Case{1.0f, 40.0f}, Case{7.0f, 40.0f},
                         Case{nan, 0.0f}}) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(angleBetween(eng::slerpClamped(from, to, c.t), from), c.degreesFromStart, 1e-2f);
    }
}

TEST(MathHelpersTest, TheVectorSpringSettlesOnItsTargetWithoutPassingIt)
{
    eng::Vec3 at(0.0f), velocity(0.0f);
    const eng::Vec3 target(3.0f, -1.0f, 2.0f);
    float lastDistance = glm::length(target - at);
    for (int i = 0; i < 120; ++i) {
        // velocity is carried from call to call, so it must outlive the loop.
        at = eng::smoothDamp(at, target, velocity, 0.1f, 1.0f / 60.0f);
        const float distance = glm::length(target - at);
        EXPECT_LE(distance, lastDistance + 1e-5f) << i;
        lastDistance = distance;
    }
    EXPECT_LT(lastDistance, 1e-3f);

    // A speed limit holds the step down: 1 m/s over a 60th of a second.
    eng::Vec3 slow(0.0f), slowVelocity(0.0f);
    slow = eng::smoothDamp(slow, eng::Vec3(100, 0, 0), slowVelocity, 0.5f, 1.0f / 60.0f, 1.0f);
    EXPECT_LE(slow.x, 1.0f / 60.0f + 1e-4f);
}

TEST(MathHelpersTest, TheNearestPointOfABoxIsThePointItselfInsideAndOnTheSurfaceOutside)
{
    // Centre and half sizes: the box spans 0 to 2 in x, -1 to 3 in y and 0.5 to 1.5 in z.
    const eng::Bounds box{eng::Vec3(1, 1, 1), eng::Vec3(1, 2, 0.5f)};
    struct Case {
        eng::Vec3 point;
        eng::Vec3 nearest;
    };
    const Case cases[] = {
        {{1, 1, 1}, {1, 1, 1}},         {{5, 1, 1}, {2, 1, 1}},         {{1, -9, 1}, {1, -1, 1}},
        {{-3, 8, -4}, {0, 3, 0.5f}},     {{1.5f, 2, 1.2f}, {1.5f, 2, 1.2f}},
    };
    for (const Case& c : cases) {
        const eng::Vec3 got = box.closestPoint(c.point);
        EXPECT_LT(glm::length(got - c.nearest), 1e-5f) << c.point.x << "," << c.point.y << "," << c.point.z;
    }
}

} // namespace
