/*
 * Loads a scene with one bear driven by AnimalAi, steps the engine, then reads the outcome from
 * the nav agent, the playing clip and the bites noted by PlayerPain. distanceAnimal turns the
 * shared fixture animal into this variant, and loadBear places it in a world with the player at z
 * -8. The distance is the distanceToPlayer field, so it need not match where the player stands.
 */
#include "game/targets/AnimalAi.h"
#include "tests/game/targets/AnimalFixture.h"

namespace animal_test {
namespace {

using eng::Vec3;

// The distance-driven form: its inputs are level data, so each case is a
// scene with the distance, the flags and the player where the case needs them.
json distanceAnimal(const json& fields)
{
    json a = animal("Bear", {0, 0, 0});
    json behaviour = {{"type", "AnimalAi"}, {"idleAnim", "idle"}, {"runAnim", "run"}, {"attack2Anim", "bite"},
                      {"AttackAbleAnimal", true}};
    behaviour.update(fields);
    // Index 3 is the behaviour and index 4 the AnimalDamage in the list that animal() builds, so
    // reordering that list breaks this swap.
    a["components"][3] = behaviour;
    a["components"].erase(4);
    a["children"] = json::array({a["children"][0]}); // no detection volumes: only the body
    return a;
}

class AnimalAiTest : public AnimalTest {
protected:
    void loadBear(const json& fields)
    {
        t.load(world({0, 0, -8}, {distanceAnimal(fields)}));
    }
    sniper::AnimalAi& bear() { return *t.object("Bear").getComponent<sniper::AnimalAi>(); }
};

TEST_F(AnimalAiTest, NearAttackerRunsAtThePlayerWithinReachItBites)
{
    eng::LogCapture log;
    loadBear({{"distanceToPlayer", 10}});
    t.frames(3);
    EXPECT_TRUE(log.contains("hi"));
    EXPECT_TRUE(agent("Bear").hasPath());
    EXPECT_NEAR(agent("Bear").destination().z, -8.0f, 0.1f);
    EXPECT_EQ(clip("Bear"), "run");
    EXPECT_TRUE(pain().bites.empty());
}

TEST_F(AnimalAiTest, BitesForThreeFromTheStartThenEveryThreeSeconds)
{
    loadBear({{"distanceToPlayer", 2}});
    t.frames(2);
    ASSERT_EQ(pain().bites.size(), 1u);
    // The fixture behaviour was replaced whole, its damagePower of 10 included, so the 3 comes
    // from AnimalAi itself.
    EXPECT_FLOAT_EQ(pain().bites[0].damage, 3.0f);
    EXPECT_TRUE(agent("Bear").isStopped());
    EXPECT_EQ(clip("Bear"), "bite");
    runUntil(2.9);
    EXPECT_EQ(pain().bites.size(), 1u);
    runUntil(3.1);
    EXPECT_EQ(pain().bites.size(), 2u);
    EXPECT_FLOAT_EQ(bear().attackRate, 3.0f) << "the rate never changes";
    runUntil(6.1);
    EXPECT_EQ(pain().bites.size(), 3u);
}

TEST_F(AnimalAiTest, PassiveAnimalWandersAtTwoWhenNearAndIdlesWhenFar)
{
    loadBear({{"distanceToPlayer", 19.9}, {"AttackAbleAnimal", false}});
    runUntil(1.0);
    EXPECT_NEAR(t.object("Bear").transform().position().z, 2.0f, 0.15f);
    EXPECT_EQ(clip("Bear"), "run");

    loadBear({{"distanceToPlayer", 20}, {"AttackAbleAnimal", false}});
    // Counted from the current clock: if time carries on across a load, a plain 1.0 would already
    // be past and runUntil would step no frame.
    runUntil(t.engine().time().time + 1.0);
    EXPECT_LT(glm::length(t.object("Bear").transform().position()), 0.01f);
    EXPECT_EQ(clip("Bear"), "idle");
}

TEST_F(AnimalAiTest, HitAnimalAlwaysChasesWithoutALogLine)
{
    eng::LogCapture log;
    loadBear({{"distanceToPlayer", 50}, {"AttackAbleAnimal", false}, {"hitted", true}});
    t.frames(3);
    EXPECT_TRUE(agent("Bear").hasPath());
    EXPECT_FALSE(log.contains("run animation 1"));
}

TEST_F(AnimalAiTest, DeadAnimalBitesNoMore)
{
    loadBear({{"distanceToPlayer", 1}, {"animalDie", true}});
    // Four seconds outlast the three between bites, so an opening bite and a repeat would both
    // show.
    runUntil(4.0);
    EXPECT_TRUE(pain().bites.empty());
    EXPECT_TRUE(agent("Bear").isStopped());
}

} // namespace
} // namespace animal_test
