#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/state/Constants.h"
#include "game/targets/AnimalAiCollider.h"
#include "game/targets/AnimalDamage.h"
#include "platform/engine.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "tests/support/TestEngine.h"

namespace {

using sniper::Constants;

// The real mission scene, run as a player would see each hunting mission:
// past the objective screen, for a few seconds of play.
class HuntingMissionsTest : public ::testing::TestWithParam<int> {
protected:

    testing_support::TestEngine t{std::string(SNIPER_SOURCE_DIR) + "/scenes", 1234, true};
};

TEST_P(HuntingMissionsTest, TheGroupsAnimalsStandAliveOnTheNavigationMesh)
{
    const int level = GetParam();
    eng::LogCapture log;
    t.constants().level = level;
    t.engine().loadSceneNow("GamePlay");
    t.runFor(1.0f);
    EXPECT_FLOAT_EQ(t.engine().time().timeScale, 0.0f); // the objective screen's freeze
    t.engine().setTimeScale(1.0f);                       // as its OK does
    t.runFor(3.0f);

    for (const auto& line : log.lines()) {
        EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
    }
    const eng::GameObject& group = t.object("Missions/Mission" + std::to_string(level));
    ASSERT_TRUE(group.activeInHierarchy());
    int targets = 0;
    for (const auto& animal : group.children()) {
        SCOPED_TRACE(animal->path());
        const auto* damage = animal->getComponent<sniper::AnimalDamage>();
        const auto* ai = animal->getComponent<sniper::AnimalAiCollider>();
        ASSERT_TRUE(damage && ai);
        targets += damage->targetKilling ? 1 : 0;
        EXPECT_GT(damage->animalLife, 0.0f);
        EXPECT_FALSE(ai->animalDie);
        // Not one of them has noticed a player who stayed at the start.
        EXPECT_FALSE(ai->follow);
        EXPECT_NEAR(animal->transform().position().y, 0.0f, 0.2f);
        const auto* agent = animal->getComponent<eng::NavMeshAgent>();
        ASSERT_TRUE(agent);
        EXPECT_TRUE(agent->isOnNavMesh());
    }
    EXPECT_EQ(targets, t.constants().totalEnemies);
}

// With the shop's first sniper rifle, the tightest gun for rounds, a hunt
// is won on the rifle: its clip and the mission's reserve hold every body
// hit the targets need, and two to spare for misses.
TEST_P(HuntingMissionsTest, TheSniperRiflesRoundsEndEveryTargetWithTwoToSpare)
{
    constexpr float kBodyHit = 2.0f; // what any gun's body hit takes from an animal
    t.constants().level = GetParam();
    t.constants().constSelectedGunType = sniper::GunType::Sniper;
    t.constants().constSelectedGunNumber = 0;
    t.engine().loadSceneNow("GamePlay");
    t.frames(1);
    const auto* weapons = t.scene().findComponent<sniper::PlayerWeapons>();
    ASSERT_TRUE(weapons);
    const auto* rifle = weapons->weaponOrder.at(1)->getComponent<sniper::WeaponBehavior>();
    ASSERT_TRUE(rifle && rifle->haveWeapon);
    int hits = 0;
    for (const auto& animal : t.object("Missions/Mission" + std::to_string(GetParam())).children()) {
        const auto* damage = animal->getComponent<sniper::AnimalDamage>();
        if (damage->targetKilling) {
            hits += static_cast<int>(std::ceil(damage->animalLife / kBodyHit));
        }
    }
    EXPECT_LE(hits + 2, rifle->bulletsLeft + rifle->ammo) << hits << " hits";
}

INSTANTIATE_TEST_SUITE_P(Missions, HuntingMissionsTest, ::testing::Values(7, 8, 9));

// The other missions' groups hold people.
TEST(HuntingMissionsGroups, OnlyTheHuntingMissionsHoldAnimals)
{
    testing_support::TestEngine t{std::string(SNIPER_SOURCE_DIR) + "/scenes", 1234, true};
    t.engine().loadSceneNow("GamePlay");
    for (int level = 1; level <= 10; ++level) {
        const eng::GameObject& group = *t.scene().findPath("Missions/Mission" + std::to_string(level));
        const bool hunting = level >= 7 && level <= 9;
        bool animals = false;
        for (const auto& child : group.children()) {
            animals = animals || child->getComponent<sniper::AnimalDamage>() != nullptr;
        }
        EXPECT_EQ(animals, hunting) << level;
        EXPECT_FALSE(group.children().empty()) << level;
    }
}

} // namespace
