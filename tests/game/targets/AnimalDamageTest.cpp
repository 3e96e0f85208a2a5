/*
 * Tests what a hit does to an animal and what its death sets off. AnimalDamaged lowers animalLife
 * and marks the behaviour as hit; when life runs out, the death sets animalDie, plays the clip,
 * pays coins into the stored total, counts a target, sounds the animal's call and later removes
 * the body. The tests read these effects from the settings, Constants, the audio voices, the log
 * and the scene.
 */
#include <string>

#include "game/targets/SoundManager.h"
#include "tests/game/targets/AnimalFixture.h"

namespace animal_test {
namespace {

using eng::Vec3;
using sniper::Constants;
using sniper::EventManager;

// Loads animals with the player 60 m away, so no volume interferes, and kills them with one
// oversized hit that takes the same path as a shot. calls() lists the voices sounding at that
// moment and keeps repeats, so a call played twice shows up as two entries.
class AnimalDamageTest : public AnimalTest {
protected:
    void loadAnimals(const std::vector<json>& animals)
    {
        t.load(world({0, 0, -60}, animals));
        t.frames(1);
    }
    // The clips sounding on the sound manager's source.
    std::vector<std::string> calls()
    {
        std::vector<std::string> names;
        for (const auto& v : t.engine().subsystem<eng::AudioSystem>()->voices()) {
            names.push_back(v.clip->name());
        }
        return names;
    }
    void kill(const std::string& name) { damage(name).AnimalDamaged(1000.0f); }
};

TEST_F(AnimalDamageTest, ShotsOfTwoKillOnTheThirdHit)
{
    // A life of 6 ends exactly at 0 on the third hit, a life of 5 goes 3, 1, -1. Both must die
    // there, and the remainder is not clamped to 0.
    for (float life : {6.0f, 5.0f}) {
        SCOPED_TRACE(life);
        loadAnimals({animal("Wolf", {0, 0, 0}, {}, {{"animalLife", life}})});
        damage().AnimalDamaged(2.0f);
        EXPECT_TRUE(ai().wasHit) << "every hit wounds";
        damage().AnimalDamaged(2.0f);
        EXPECT_FALSE(ai().animalDie);
        damage().AnimalDamaged(2.0f);
        EXPECT_TRUE(ai().animalDie);
        EXPECT_FLOAT_EQ(damage().animalLife, life - 6.0f);
    }
}

TEST_F(AnimalDamageTest, DeathPlaysTheClipPaysCoinsAndRemovesTheBodyThreeSecondsLater)
{
    t.engine().settings().setInt("totalCoins", 100);
    loadAnimals({animal("Wolf", {0, 0, 0})});
    // Capturing starts after the load, so the exact comparison below sees only the coin totals
    // logged before and after the payment.
    eng::LogCapture log;
    kill("Wolf");
    EXPECT_TRUE(ai().animalDie);
    EXPECT_EQ(clip(), "die");
    EXPECT_EQ(t.engine().settings().getInt("totalCoins"), 150);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"100", "150"}));

    const double died = t.engine().time().time;
    runUntil(died + 2.9);
    // The clip lookup that follows dereferences the wolf, so the test must stop here if the body
    // has gone early.
    ASSERT_NE(t.scene().find("Wolf"), nullptr);
    EXPECT_EQ(clip(), "die") << "the behaviour leaves the die clip alone";
    runUntil(died + 3.1);
    EXPECT_EQ(t.scene().find("Wolf"), nullptr);
}

TEST_F(AnimalDamageTest, AbsentCoinKeyCountsAsNothing)
{
    loadAnimals({animal("Wolf", {0, 0, 0}, {}, {{"animalKillReward", 30}})});
    kill("Wolf");
    EXPECT_EQ(t.engine().settings().getInt("totalCoins"), 30);
}

TEST_F(AnimalDamageTest, HugeRewardStopsAtTheLargestStoredValue)
{
    // Only 647 below the 32-bit maximum, so adding a reward of 1000000 would overflow a plain int
    // sum.
    t.engine().settings().setInt("totalCoins", 2147483000);
    loadAnimals({animal("Wolf", {0, 0, 0}, {}, {{"animalKillReward", 1000000}})});
    kill("Wolf");
    EXPECT_EQ(t.engine().settings().getInt("totalCoins"), 2147483647);
}

TEST_F(AnimalDamageTest, LastTargetCompletesOnceAndNonTargetsOnlyPay)
{
    t.constants().totalEnemies = 2;
    loadAnimals({animal("Wolf", {0, 0, 0}), animal("Fox", {20, 0, 0}),
                 animal("Deer", {40, 0, 0}, {}, {{"targetKilling", false}}),
                 animal("BEAR", {60, 0, 0})});
    EventCounter completed(EventManager::GameCompleted);

    // The non-target dies first to show that it pays without moving killCounter; counting it would
    // complete the mission one kill early.
    kill("Deer");
    EXPECT_EQ(t.constants().killCounter, 0);
    kill("Wolf");
    EXPECT_EQ(t.constants().killCounter, 1);
    EXPECT_EQ(completed.count, 0);
    kill("Fox");
    EXPECT_EQ(t.constants().killCounter, 2);
    EXPECT_EQ(completed.count, 1);
    kill("BEAR"); // past the target: the equality test raises nothing more
    EXPECT_EQ(t.constants().killCounter, 3);
    EXPECT_EQ(completed.count, 1);
    // Four deaths at 50 coins each, the deer's included.
    EXPECT_EQ(t.engine().settings().getInt("totalCoins"), 200);
}

TEST_F(AnimalDamageTest, ADeadAnimalHitAgainDoesNotDieAgain)
{
    t.constants().totalEnemies = 2;
    loadAnimals({animal("Wolf", {0, 0, 0})});
    EventCounter completed(EventManager::GameCompleted);
    kill("Wolf");
    kill("Wolf");
    // Calls the death directly as well, since a guard placed only in AnimalDamaged would let this
    // one count and pay again.
    damage().AnimalDie();
    EXPECT_EQ(t.constants().killCounter, 1);
    EXPECT_EQ(t.engine().settings().getInt("totalCoins"), 50);
    EXPECT_EQ(calls().size(), 1u);
}

TEST_F(AnimalDamageTest, GameCompletedEntryOnlyRaisesTheEvent)
{
    loadAnimals({animal("Wolf", {0, 0, 0})});
    EventCounter completed(EventManager::GameCompleted);
    damage().GameCompleted();
    EXPECT_EQ(completed.count, 1);
    EXPECT_EQ(t.constants().killCounter, 0);
    EXPECT_FALSE(ai().animalDie);
}

TEST_F(AnimalDamageTest, EachNameSoundsItsOwnCallAndOtherNamesStaySilent)
{
    // Names match exactly, case included: "Wolf" howls, while "wolf" and "Wolf(Clone)" stay
    // silent.
    const std::pair<std::string, std::string> table[] = {
        {"Fox", "bark"},      {"Deer", "bleat"},       {"Wolf", "howl"},   {"HIPPOPOTAMUS", "grunt"},
        {"BEAR", "growl"},    {"Gorilla", "deathCry"}, {"cheetah", "snarl"}, {"LION", "roar"},
        {"wolf", ""},         {"Lion", ""},            {"Wolf(Clone)", ""}, {"", ""},
    };
    for (const auto& [name, call] : table) {
        SCOPED_TRACE(name);
        loadAnimals({animal(name.empty() ? "Nameless" : name, {0, 0, 0})});
        t.scene().find("SoundManager")->getComponent<sniper::SoundManager>()->PlayAnimalSound(name);
        EXPECT_EQ(calls(), call.empty() ? std::vector<std::string>{} : std::vector<std::string>{call});
    }
}

TEST_F(AnimalDamageTest, TwoAnimalsDyingTogetherCallOverEachOther)
{
    loadAnimals({animal("LION", {0, 0, 0}), animal("cheetah", {20, 0, 0}), animal("Lion", {40, 0, 0})});
    kill("LION");
    kill("cheetah");
    kill("Lion"); // differs in case only: dies silently
    EXPECT_EQ(calls(), (std::vector<std::string>{"roar", "snarl"}));
    // After five more frames both calls still sound, so the second did not cut off the first.
    t.frames(5);
    EXPECT_EQ(calls().size(), 2u);
}

TEST_F(AnimalDamageTest, WithoutASoundManagerTheDeathGoesOnSilently)
{
    json doc = world({0, 0, -60}, {animal("Wolf", {0, 0, 0})});
    // The sound manager is third in the list world() builds, so this index depends on that order.
    doc["objects"].erase(2);
    t.load(doc);
    t.frames(1);
    eng::LogCapture log;
    kill("Wolf");
    // The payment logs too, so an error on the last line shows that the call is tried after the
    // coins are paid.
    EXPECT_EQ(log.lines().back().level, eng::LogLevel::Error);
    EXPECT_EQ(t.constants().killCounter, 1);
    const double died = t.engine().time().time;
    runUntil(died + 3.1);
    EXPECT_EQ(t.scene().find("Wolf"), nullptr);
}

} // namespace
} // namespace animal_test
