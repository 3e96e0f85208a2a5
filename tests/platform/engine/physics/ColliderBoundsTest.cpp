/*
 * Checks the world-space boxes that box, sphere and capsule colliders report against centres and
 * half sizes worked out by hand. One scene holds an object of each kind; after a frame each is
 * compared with its row in a table, and the ball then also answers a closest-point query.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "tests/support/TestEngine.h"

namespace {

// Each collider kind, moved, turned and scaled by its object: its world box.
TEST(ColliderBoundsTest, EachShapeGivesTheBoxItFillsInTheWorld)
{
    testing_support::TestEngine t{{}, 1234, true};
    t.load({{"objects",
             {{{"name", "Box"},
               {"position", {10, 0, 0}},
               {"rotation", {0, 90, 0}},
               {"scale", {2, 1, 1}},
               {"components", {{{"type", "BoxCollider"}, {"size", {1, 2, 4}}, {"center", {0, 1, 0}}}}}},
              {{"name", "Ball"},
               {"position", {0, 5, 0}},
               {"scale", 3},
               {"components", {{{"type", "SphereCollider"}, {"radius", 0.5}}}}},
              {{"name", "Pill"},
               {"position", {0, 0, -5}},
               {"components", {{{"type", "CapsuleCollider"}, {"radius", 0.5}, {"height", 3}}}}}}}});
    t.frames(1);
    struct Case {
        const char* object;
        eng::Vec3 center;
        eng::Vec3 extents;
    };
    // Extents are half sizes: the ball's radius 0.5 scaled by 3 gives 1.5, and the pill's height 3
    // includes its round ends, so it reaches 1.5 up and down.
    const Case cases[] = {
        // 2 x 2 x 4 after the scale, its long side turned onto x.
        {"Box", {10, 1, 0}, {2, 1, 1}},
        {"Ball", {0, 5, 0}, {1.5f, 1.5f, 1.5f}},
        {"Pill", {0, 0, -5}, {0.5f, 1.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        const eng::Bounds b = t.object(c.object).getComponent<eng::Collider>()->bounds();
        EXPECT_LT(glm::length(b.center - c.center), 1e-4f);
        EXPECT_LT(glm::length(b.extents - c.extents), 1e-4f);
    }
    const auto* ball = t.object("Ball").getComponent<eng::Collider>();
    // The ball's box tops out at 5 + 1.5 = 6.5, straight below the point asked about.
    EXPECT_LT(glm::length(ball->closestPointOnBounds(eng::Vec3(0, 20, 0)) - eng::Vec3(0, 6.5f, 0)), 1e-4f);
}

} // namespace
