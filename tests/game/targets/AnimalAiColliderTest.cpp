/*
 * Tests the animal behaviour by stepping a small world in game time and reading its flags, the
 * agent, the playing clip, the log and the bites that PlayerPain recorded. Some tests move the
 * player through the real detection and attack volumes; others set follow and attack by hand, with
 * the player out of range, to get exact timing. The clock matters throughout: a frame is 1/60 s
 * and a physics step 0.02 s, so a test needs at least two frames from the start to be sure of a
 * step.
 */
#include <cmath>

#include <fmt/format.h>

#include "tests/game/targets/AnimalFixture.h"

namespace animal_test {
namespace {

using eng::Vec3;
using sniper::EventManager;

class AnimalAiColliderTest : public AnimalTest {
protected:
    // A wolf at the origin facing +z, the player far away unless placed.
    void loadWolf(const json& ai = json::object(), const Vec3& playerAt = {0, 0, -60},
                  const std::vector<json>& extra = {})
    {
        std::vector<json> objects = extra;
        objects.push_back(animal("Wolf", {0, 0, 0}, ai));
        t.load(world(playerAt, objects));
    }
    // Puts the wolf into biting reach without the volumes, from the next step on.
    void bring(bool inReach)
    {
        // Reach implies being noticed, so follow is set in both cases: bring(false) means chased
        // or fled from, but not bitten. The player stays where it was placed.
        ai().follow = true;
        ai().attack = inReach;
    }
    // As if the player had left every volume.
    void away()
    {
        ai().follow = false;
        ai().attack = false;
    }
    int bitesBetween(double from, double to)
    {
        int n = 0;
        for (const auto& b : pain().bites) {
            n += b.time > from && b.time <= to ? 1 : 0;
        }
        return n;
    }
};

TEST_F(AnimalAiColliderTest, VolumesTellNearInReachAndAwayAndAlertOncePerVolume)
{
    EventCounter alerts(EventManager::AlertMessageShow);
    eng::LogCapture log;
    loadWolf();
    t.frames(3);
    EXPECT_FALSE(ai().follow);
    EXPECT_EQ(alerts.count, 0);

    // 6 m lies between the attack radius of 2 and the detection radius of 10.
    movePlayer({0, 0, -6}); // inside the detection volume only
    t.frames(3);
    EXPECT_TRUE(ai().follow);
    EXPECT_FALSE(ai().attack);
    EXPECT_EQ(alerts.count, 1);
    EXPECT_EQ(log.count("in attack  "), 0);

    movePlayer({0, 0, -1}); // and the attack volume
    t.frames(3);
    EXPECT_TRUE(ai().attack);
    EXPECT_EQ(alerts.count, 2);
    EXPECT_GE(log.count("in attack  "), 1);

    movePlayer({0, 0, -6}); // back out of reach: chasing again
    t.frames(3);
    EXPECT_FALSE(ai().attack);
    EXPECT_TRUE(ai().follow);
    // Dropping the earlier lines makes the next check prove that the chase resumed after the
    // attack, not merely that it ran before it.
    log.clear();
    t.frames(3);
    EXPECT_TRUE(log.contains("run animation 2"));
    EXPECT_FALSE(agent().isStopped());

    movePlayer({0, 0, -60});
    t.frames(3);
    EXPECT_FALSE(ai().follow);

    // However often the player comes back, each volume has alerted already.
    for (int i = 0; i < 3; ++i) {
        movePlayer({0, 0, -1});
        t.frames(3);
        movePlayer({0, 0, -60});
        t.frames(3);
    }
    EXPECT_EQ(alerts.count, 2);
}

TEST_F(AnimalAiColliderTest, OnlyPlayerTaggedCollidersAreNoticed)
{
    // The stranger stands 5 m away, well within the detection radius, with a body and a collider
    // but no tag. The player is 60 m off, so follow could only come from the stranger.
    json stranger = {{"name", "Stranger"},
                     {"position", {0, 0, -5}},
                     {"components",
                      {{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
                       {{"type", "BoxCollider"}}}}};
    loadWolf({}, {0, 0, -60}, {stranger});
    t.frames(5);
    EXPECT_FALSE(ai().follow);
}

TEST_F(AnimalAiColliderTest, FirstBiteLandsAtOnceAndTheNextThreeSecondsAfterIt)
{
    loadWolf();
    // Starting at 10 s leaves the opening three-second wait behind, so the first bite is due as
    // soon as the wolf is in reach.
    runUntil(10.0);
    bring(true);
    runUntil(10.1);
    ASSERT_EQ(pain().bites.size(), 1u);
    const double first = pain().bites[0].time;
    EXPECT_NEAR(first, 10.0, 0.05);
    EXPECT_FLOAT_EQ(pain().bites[0].damage, 10.0f);
    EXPECT_FLOAT_EQ(ai().attackRate, 3.0f);
    // The two checks bracket the interval: nothing new 2.95 s after the first bite, one more by
    // 3.1 s. The slack covers frame and physics step rounding.
    runUntil(first + 2.95);
    EXPECT_EQ(pain().bites.size(), 1u) << "a second bite within the same 3 seconds";
    runUntil(first + 3.1);
    EXPECT_EQ(pain().bites.size(), 2u);
    runUntil(first + 6.1);
    EXPECT_EQ(pain().bites.size(), 3u);
}

TEST_F(AnimalAiColliderTest, AttackInTheFirstThreeSecondsWaitsForThem)
{
    eng::LogCapture log;
    loadWolf();
    bring(true);
    t.frames(2);
    // The attack state and its animation begin at once; only the damage waits for the 3 s mark.
    EXPECT_TRUE(ai().once);
    EXPECT_TRUE(log.contains("attack animation"));
    // The cast to float matters: formatting the double would print more digits than the logged
    // time has, and the text would not match.
    EXPECT_TRUE(log.contains(fmt::format("{}", static_cast<float>(t.engine().time().time))));
    runUntil(2.9);
    EXPECT_TRUE(pain().bites.empty());
    runUntil(3.1);
    EXPECT_EQ(pain().bites.size(), 1u);
    EXPECT_TRUE(agent().isStopped());
    EXPECT_EQ(clip(), "bite");
}

// Bites missed while the player is away are made up on return. After the one at 16 s they fall due
// at 19, 22 and so on to 46, which makes ten by 46.5 s. They land one per physics step, and the
// next is due only at 49 s, after the last check at about 48.5 s.
TEST_F(AnimalAiColliderTest, AfterThirtySecondsAwayTenBitesComeOnConsecutiveSteps)
{
    loadWolf();
    runUntil(10.0);
    bring(true);
    runUntil(16.5); // bites at 10, 13 and 16
    ASSERT_EQ(pain().bites.size(), 3u);
    away();
    runUntil(46.5);
    EXPECT_EQ(pain().bites.size(), 3u);

    bring(true);
    const double back = t.engine().time().time;
    runUntil(back + 0.5);
    // Stops the test on a wrong count, because the next check indexes the fourth bite, the first
    // of the burst.
    ASSERT_EQ(pain().bites.size(), 13u);
    // Ten physics steps of 0.02 s: the burst fits in a fifth of a second.
    EXPECT_LT(pain().bites.back().time - pain().bites[3].time, 0.2 + 0.02);
    runUntil(back + 2.0);
    EXPECT_EQ(pain().bites.size(), 13u) << "the clock has been caught up with";
}

TEST_F(AnimalAiColliderTest, AttackerWithPlayerAwayKeepsItsClipButPassiveAnimalIdles)
{
    // The deer stands just as far from being noticed as the wolf, so the different clips come down
    // to AttackAbleAnimal.
    std::vector<json> others = {animal("Deer", {20, 0, 0}, {{"AttackAbleAnimal", false}})};
    loadWolf({}, {0, 0, -60}, others);
    t.frames(10);
    EXPECT_EQ(clip("Wolf"), "stand");
    EXPECT_FALSE(agent("Wolf").hasPath());
    EXPECT_EQ(clip("Deer"), "idle");
}

TEST_F(AnimalAiColliderTest, PassiveAnimalNearThePlayerWandersForward)
{
    eng::LogCapture log;
    loadWolf({{"AttackAbleAnimal", false}});
    bring(false);
    runUntil(1.0);
    const Vec3 p = t.object("Wolf").transform().position();
    // Starting from the origin and facing +z, one second of wandering covers 4 m along z and
    // leaves x alone.
    EXPECT_NEAR(p.z, 4.0f, 0.2f); // 4 units a second
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_EQ(clip(), "run");
    EXPECT_FALSE(log.contains("no hit mark"));
    EXPECT_FALSE(ai().hit.has_value()) << "its own body is not in the way";
}

TEST_F(AnimalAiColliderTest, NoHitMarkAheadTurnsTheWandererAFewDegreesPerStep)
{
    // The rock is 40 m wide and straight ahead, so a turn of a few degrees still leaves it in the
    // ray's way.
    json wall = {{"name", "Rock"},
                 {"tag", "NoHitMark"},
                 {"position", {0, 1, 30}},
                 {"components", {{{"type", "BoxCollider"}, {"size", {40, 4, 1}}}}}};
    eng::LogCapture log;
    loadWolf({{"AttackAbleAnimal", false}}, {0, 0, -60}, {wall});
    bring(false);
    // A second physics step would log and turn again, and break both the count of one and the
    // upper limit on the yaw.
    t.frames(2); // one physics step
    EXPECT_EQ(log.count("no hit mark"), 1);
    const float yaw = t.object("Wolf").transform().eulerAngles().y;
    EXPECT_GT(yaw, 1.0f);
    EXPECT_LT(yaw, 3.0f);
    ASSERT_TRUE(ai().hit.has_value());
    EXPECT_EQ(ai().hit->collider->gameObject().name(), "Rock");
}

TEST_F(AnimalAiColliderTest, ShotPassiveAnimalChasesAndWandersInTheSameStep)
{
    eng::LogCapture log;
    // At 8 m the player is inside the detection volume but out of reach, so follow is set by the
    // volume itself and no bite interferes.
    loadWolf({{"AttackAbleAnimal", false}}, {0, 0, -8});
    ai().wasHit = true;
    t.frames(6);
    EXPECT_TRUE(ai().follow);
    EXPECT_TRUE(log.contains("run animation 1"));
    EXPECT_TRUE(agent().hasPath());
    // The path leads to the player behind the animal, while the clip below comes from the
    // wandering that goes on beside the chase.
    EXPECT_NEAR(agent().destination().z, -8.0f, 0.1f);
    EXPECT_FLOAT_EQ(agent().speed, 2.0f);
    EXPECT_FALSE(agent().isStopped());
    EXPECT_EQ(clip(), "run");
}

TEST_F(AnimalAiColliderTest, HitAnimalInReachBitesInsteadOfRunning)
{
    eng::LogCapture log;
    loadWolf();
    // Past the first three seconds a bite can land within the three frames below; earlier it would
    // be held back.
    runUntil(4.0);
    ai().wasHit = true;
    bring(true);
    t.frames(3);
    EXPECT_FALSE(log.contains("run animation 1"));
    EXPECT_EQ(pain().bites.size(), 1u);
}

TEST_F(AnimalAiColliderTest, DeadAnimalNeitherMovesNorBitesNorChangesItsClip)
{
    loadWolf({{"AttackAbleAnimal", false}});
    t.frames(2);
    // Death is staged by hand. Going through AnimalDamage would remove the body after three
    // seconds, before the checks at 5 s and 8 s could look at it.
    t.object("Wolf").getComponent<eng::Animation>()->play("die");
    ai().animalDie = true;
    ai().wasHit = true;
    bring(true);
    runUntil(5.0);
    EXPECT_LT(glm::length(t.object("Wolf").transform().position()), 0.01f);
    EXPECT_TRUE(pain().bites.empty());
    EXPECT_TRUE(agent().isStopped());
    EXPECT_EQ(clip(), "die");

    // An attacking one too.
    ai().AttackAbleAnimal = true;
    runUntil(8.0);
    EXPECT_TRUE(pain().bites.empty());
    EXPECT_EQ(clip(), "die");
}

TEST_F(AnimalAiColliderTest, MissingPlayerIsReportedOnceAndNothingBreaks)
{
    eng::LogCapture log;
    json doc = world({0, 0, -60}, {animal("Wolf", {0, 0, 0}, {{"hitted", true}})});
    // Relies on the order in which world() lists its objects: the player comes second. pain() and
    // movePlayer() cannot be used from here on, as both look the player up.
    doc["objects"].erase(1); // no "FPS Player"
    t.load(doc);
    ai().follow = true;
    ai().attack = true;
    runUntil(5.0);
    int faults = 0;
    for (const auto& line : log.lines()) {
        // Counts only errors that name the player. Over five seconds of frames, a report made on
        // each step would push this far beyond one.
        faults += line.level == eng::LogLevel::Error && line.text.find("FPS Player") != std::string::npos;
    }
    EXPECT_EQ(faults, 1);
}

TEST_F(AnimalAiColliderTest, RayStartingInsideItsOwnBodyStillSeesTheObstacle)
{
    json wall = {{"name", "Rock"},
                 {"tag", "NoHitMark"},
                 {"position", {0, 1, 30}},
                 {"components", {{{"type", "BoxCollider"}, {"size", {40, 4, 1}}}}}};
    json tall = animal("Wolf", {0, 0, 0}, {{"AttackAbleAnimal", false}});
    // Enlarges the first component of the first child, the body collider, so that it encloses the
    // start of the wander ray; the fixture normally keeps it below. The ray must then pass over
    // the wolf's own body and report the rock.
    tall["children"][0]["components"][0]["size"] = {1, 2, 2};
    t.load(world({0, 0, -60}, {wall, tall}));
    ai().follow = true;
    t.frames(2);
    ASSERT_TRUE(ai().hit.has_value());
    EXPECT_EQ(ai().hit->collider->gameObject().name(), "Rock");
}
} // namespace
} // namespace animal_test
