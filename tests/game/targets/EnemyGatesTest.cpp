#include "game/targets/AI.h"
#include "game/targets/NPCAttack.h"
#include "tests/game/targets/HumanFixture.h"

namespace human_test {
namespace {

using sniper::Constants;
using testing_support::component;
using testing_support::object;

// A shooter and a walker of the kit, each on its own, so the gates are seen alone.
json gateScene()
{
    // A clip of 100 outlasts the four shots a two-second burst yields, so no reload disturbs the
    // counts.
    return world({object("Shooter", {0, 0, 20}, {component("NPCAttack", {{"fireRate", 0.5}, {"bulletsPerClip", 100}})}),
                  object("Goal", {0, 0, 40}, json::array()),
                  {{"template", "Criminal"}, {"name", "Walker"}, {"position", {10, 0, 20}},
                   {"components", {component("AI", {{"goal", "Goal"}, {"hearingRange", 0}})}}}});
}

class EnemyGatesTest : public HumanTest {
protected:
    sniper::NPCAttack& shooter() { return *t.object("Shooter").getComponent<sniper::NPCAttack>(); }
    sniper::AI& walker() { return *t.object("Walker").getComponent<sniper::AI>(); }
    // Fire steps over `seconds`, as the kit calls them through a burst.
    int burst(float seconds)
    {
        // Counting from the current total lets one test run several bursts in a row and judge each
        // alone.
        const int before = shooter().shotsFired();
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            shooter().Fire();
            t.frames(1);
        }
        return shooter().shotsFired() - before;
    }
};

TEST_F(EnemyGatesTest, ShotsComeOncePerFireRateUnlessTheMissionSilencesThem)
{
    struct Case {
        const char* what;
        int level;
        int headShots;
        bool failed;
        bool fires;
    };
    const Case cases[] = {
        {"level 6 before any head shot", 6, 0, false, true},
        {"level 6 after the first head shot", 6, 1, false, false},
        {"another level after a head shot", 4, 1, false, true},
        {"after the mission has failed", 4, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.constants() = {}; // each case a fresh mission state, in the same engine
        t.constants().level = c.level;
        t.load(gateScene());
        t.frames(1);
        shooter().aimAt({0, 1, 0});
        t.constants().headShotCounter = c.headShots;
        t.constants().GameFailed = c.failed;
        // Two seconds at one shot each half second, the step after a shot only ending it.
        EXPECT_EQ(burst(2.0f), c.fires ? 4 : 0);
    }
}

TEST_F(EnemyGatesTest, AShooterDoesNotFireWhileReloading)
{
    t.constants().level = 4;
    t.load(world({object("Shooter", {0, 0, 20},
                         {component("NPCAttack", {{"fireRate", 0.1}, {"bulletsPerClip", 2}, {"reloadTime", 1.0}})})}));
    t.frames(1);
    shooter().aimAt({0, 1, 0});
    EXPECT_EQ(burst(0.5f), 2); // the clip empties
    EXPECT_TRUE(shooter().reloading);
    EXPECT_EQ(burst(0.5f), 0); // a second of reloading from the second shot
    EXPECT_EQ(burst(0.8f), 2);
}

TEST_F(EnemyGatesTest, FollowIsSetOnceThePlayerHasFiredWithoutAHeadShotAndStaysSet)
{
    t.constants().level = 4;
    t.load(gateScene());
    t.runFor(1.0f);
    const eng::Vec3 start = t.object("Walker").transform().position();
    EXPECT_FALSE(walker().follow);
    EXPECT_NEAR(glm::length(t.object("Walker").transform().position() - start), 0.0f, 0.01f) << "stands until fired";

    t.constants().fired = true;
    t.frames(1);
    EXPECT_TRUE(walker().follow);
    t.constants().headShotCounter = 1; // a head shot later does not clear it
    t.runFor(2.0f);
    EXPECT_TRUE(walker().follow);
    EXPECT_GT(t.object("Walker").transform().position().z, start.z + 1.0f) << "he walks to his goal";
}

TEST_F(EnemyGatesTest, ATargetThatHasNotMovedBeforeTheFirstHeadShotStaysWhereHeIs)
{
    t.constants().level = 4;
    t.load(gateScene());
    t.frames(1);
    const eng::Vec3 start = t.object("Walker").transform().position();
    t.constants().fired = true;
    t.constants().headShotCounter = 1;
    t.runFor(2.0f);
    EXPECT_FALSE(walker().follow);
    EXPECT_NEAR(glm::length(t.object("Walker").transform().position() - start), 0.0f, 0.01f);
}

} // namespace
} // namespace human_test
