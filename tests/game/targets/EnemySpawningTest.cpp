/*
 * Checks that targets arrive one at a time: the first at the start, then another after a death, up
 * to the total set in the constants. The scene builder lays out a row of spawn points and a
 * spawner whose fields a test can override. Tests set level and total before the load, kill
 * through ApplyDamage, step some frames and count the CharacterDamage components left. Faults in
 * the level data are read from the captured log.
 */
#include <string>

#include "game/targets/CharacterDamage.h"
#include "game/targets/EnemySpawning.h"
#include "tests/game/targets/HumanFixture.h"

namespace human_test {
namespace {

using sniper::CharacterDamage;
using sniper::Constants;
using testing_support::component;
using testing_support::object;

// Three spawn points of level 2 and a spawner with two target templates.
json spawnScene(json spawner = json::object(), int points = 3)
{
    json children = json::array();
    for (int i = 0; i < points; ++i) {
        // The points lie 10 m apart, so a target's x tells which point it came from: 0 for S0, 10
        // for S1, 20 for S2.
        children.push_back({{"name", "S" + std::to_string(i)}, {"position", {10.0 * i, 0, 40}}});
    }
    // Entries are matched to levels counting from 1: level 2 finds Points, level 1 finds the null,
    // and level 3 runs past the end. The fault cases below rely on this.
    json fields = {{"LevelBaseEnemies", {nullptr, "Points"}}, {"enemyPrefab", {"Criminal", "Soldier"}}};
    // This replaces whole values: an override of enemyPrefab with one name leaves one template,
    // not a merged list.
    fields.update(spawner);
    return world({{{"name", "Points"}, {"children", children}}, object("Spawner", {0, 0, 0}, {component("EnemySpawning", fields)})});
}

class EnemySpawningTest : public HumanTest {
protected:
    // Searches the scene afresh each time, because a killed target is gone a frame or two later
    // and old pointers must not be used after that.
    std::vector<CharacterDamage*> targets() { return t.scene().findComponents<CharacterDamage>(); }
    void kill(CharacterDamage& target) { target.ApplyDamage(1000.0f, {0, 0, 1}, {0, 1, 0}, nullptr, true); }
};

TEST_F(EnemySpawningTest, OneTargetAtStartThenOnePerDeathAtTheNextPointUntilAllHaveCome)
{
    t.constants().level = 2;
    t.constants().totalEnemies = 3;
    t.load(spawnScene());
    t.frames(1);
    ASSERT_EQ(targets().size(), 1u);
    EXPECT_NEAR(targets()[0]->transform().position().x, 0.0f, 0.01f);
    t.frames(10);
    EXPECT_EQ(targets().size(), 1u); // no death, no new target

    for (int spawned = 2; spawned <= 3; ++spawned) {
        kill(*targets()[0]);
        t.frames(2);
        ASSERT_EQ(targets().size(), 1u) << "the dead one is gone, the next one is there";
        // The second target is expected at x = 10 and the third at x = 20, so a point used twice
        // or skipped would show.
        EXPECT_NEAR(targets()[0]->transform().position().x, 10.0f * (spawned - 1), 0.01f);
    }
    kill(*targets()[0]);
    t.frames(5);
    EXPECT_TRUE(targets().empty()); // all three have come
    EXPECT_EQ(t.constants().killCounter, 3);
}

TEST_F(EnemySpawningTest, DeathsInOneFrameAskForOneTargetAndTheNextComesOnlyAfterTheNextDeath)
{
    t.constants().level = 2;
    t.constants().totalEnemies = 3;
    t.load(spawnScene());
    t.frames(1);
    // A second target of the kit stands in the field (as one placed by hand would).
    t.scene().instantiate(eng::TemplateRef{"Criminal"}, {30, 0, 30}, eng::Quat(1, 0, 0, 0));
    t.frames(1);
    // Both pointers are taken before the first death and used before another frame runs, which
    // puts the two deaths in the same frame.
    auto both = targets();
    ASSERT_EQ(both.size(), 2u);
    kill(*both[0]);
    kill(*both[1]);
    t.frames(1);
    // One target at the start plus one for the two deaths together makes 2. The five further
    // frames show that the second death is not made up for later.
    EXPECT_EQ(t.object("Spawner").getComponent<sniper::EnemySpawning>()->counter, 2);
    t.frames(5);
    EXPECT_EQ(targets().size(), 1u);
    EXPECT_EQ(t.object("Spawner").getComponent<sniper::EnemySpawning>()->counter, 2);
}

// Each fault of the level data is one error line naming the problem, and that spawn is skipped.
TEST_F(EnemySpawningTest, MissingLevelDataIsOneErrorLineAndTheSpawnIsSkipped)
{
    struct Case {
        const char* what;
        int level;
        json spawner;
        int points;
        const char* problem;
    };
    const Case cases[] = {
        {"no entry for the level", 3, json::object(), 3, "no spawn-point parent for level 3"},
        {"an empty entry", 1, json::object(), 3, "no spawn-point parent for level 1"},
        {"too few spawn points", 2, json::object(), 0, "Points has 0 spawn points; spawn number 1 has none"},
        {"one template", 2, {{"enemyPrefab", {"Criminal"}}}, 3, "enemyPrefab holds 1 templates"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.constants() = {}; // each case a fresh mission state, in the same engine
        t.constants().level = c.level;
        t.constants().totalEnemies = 2;
        // Capturing starts before the load, so an error raised while loading is counted too.
        eng::LogCapture log;
        t.load(spawnScene(c.spawner, c.points));
        // The second frame would expose an error that is repeated every frame, since exactly one
        // is allowed.
        t.frames(2);
        EXPECT_TRUE(targets().empty());
        int errors = 0;
        for (const auto& line : log.lines()) {
            if (line.level == eng::LogLevel::Error) {
                ++errors;
                EXPECT_NE(line.text.find(c.problem), std::string::npos) << line.text;
                EXPECT_NE(line.text.find("Spawner"), std::string::npos) << line.text;
            }
        }
        EXPECT_EQ(errors, 1);
    }
}

} // namespace
} // namespace human_test
