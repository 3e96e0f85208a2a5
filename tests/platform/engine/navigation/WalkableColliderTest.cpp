/*
 * Loads a level whose ground and wall are colliders marked walkable, then sends an agent across it
 * to show that the navigation mesh is built from them. The mesh must exist once the level is
 * loaded; the agent then gets a destination and is judged by where it stands after ten seconds.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "platform/engine/navigation/Navigation.h"
#include "tests/support/TestEngine.h"

namespace {

// Level data marks ground colliders walkable; the navigation mesh must come
// from them, whatever way round the collider builds its triangles.
TEST(WalkableCollider, AgentsWalkOnGroundMadeOfWalkableColliders)
{
    testing_support::TestEngine t({}, 1, true);
    t.load({{"objects",
             {{{"name", "Ground"},
               {"position", {0, -0.5, 0}},
               {"components", {{{"type", "BoxCollider"}, {"size", {40, 1, 40}}, {"walkable", true}}}}},
              {{"name", "Wall"},
               {"position", {0, 1, 0}},
               {"components", {{{"type", "BoxCollider"}, {"size", {12, 2, 1}}, {"walkable", true}}}}},
              {{"name", "Walker"},
               {"position", {0, 0, -6}},
               {"components", {{{"type", "NavMeshAgent"}, {"speed", 4}, {"stoppingDistance", 0.2}}}}}}}});
    auto* navigation = t.engine().subsystem<eng::Navigation>();
    ASSERT_NE(navigation, nullptr);
    ASSERT_TRUE(navigation->hasMesh());

    auto* agent = t.object("Walker").getComponent<eng::NavMeshAgent>();
    t.frames(1);
    ASSERT_TRUE(agent->setDestination({0, 0, 6}));
    // The wall spans x -6 to 6 across the direct line, so a way round its end is at least 17 m,
    // over 4 s at speed 4.
    t.runFor(10.0f);
    const eng::Vec3 at = t.object("Walker").transform().position();
    EXPECT_NEAR(at.x, 0.0f, 0.5f);
    EXPECT_NEAR(at.z, 6.0f, 0.5f);
    EXPECT_NEAR(at.y, 0.0f, 0.15f) << "the agent stands on the ground's top face";
}

} // namespace
