/*
 * Fires a gun at targets and props in a headless engine and checks who takes the damage, when, and
 * what the mission records. While other targets remain, a hit does its damage within the shot
 * itself; when the target hit is the last still to be killed, a bullet is launched and the kill
 * lands when it arrives. Which way is taken hangs on totalEnemies and killCounter in the shared
 * constants, so tests that need the bullet set them before shooting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/weapons/BulletMover.h"
#include "platform/engine/animation/Animator.h"
#include "game/state/Constants.h"
#include "game/state/PlayerSettings.h"
#include "game/props/breakablelight.h"
#include "game/props/crate.h"
#include "game/props/explosive.h"
#include "game/targets/AnimalDamage.h"
#include "tests/game/player/ShotFixture.h"

namespace {

using shot_test::ShotFixture;
using sniper::Constants;

TEST(ShotResolutionTest, ABodyHitOnATargetThatIsNotTheLastTakesTheGunsDamageAtOnce)
{
    ShotFixture f;
    // No frame runs between the shot and the checks, so the damage has to be done inside shootAt.
    // The fixture sets three enemies and none is killed yet, hence no bullet; 100 hit points less
    // 30 leave 70.
    f.shootAt(f.body());
    EXPECT_FLOAT_EQ(f.target().hitPoints, 70.0f);
    EXPECT_FALSE(f.flyingBullet());
    EXPECT_FALSE(f.t.constants().headShotDetect);
    EXPECT_TRUE(f.t.constants().fired);
    EXPECT_EQ(f.gun().bulletsLeft, 4);
}

TEST(ShotResolutionTest, AHeadShotOnTheLastTargetCountsAtOnceAndTheBulletKillsOnArrival)
{
    ShotFixture f;
    f.t.constants().totalEnemies = 1;
    f.t.constants().requiredHeadShots = 1;
    const std::int32_t coins = f.t.engine().settings().getInt(f.t.constants().totalCoins);
    f.shootAt(f.head());
    // The head shot is counted when the shot is fired, the kill when the bullet lands. The counter
    // is therefore already 1 here, which lets the later kill meet requiredHeadShots.
    EXPECT_EQ(f.t.constants().headShotCounter, 1);
    EXPECT_TRUE(f.t.constants().headShotDetect);
    EXPECT_FLOAT_EQ(f.target().hitPoints, 100.0f) << "the bullet carries the damage";
    ASSERT_TRUE(f.flyingBullet());
    EXPECT_EQ(f.headShots, 0) << "the head-shot picture waits for the bullet";

    f.untilLanded();
    EXPECT_EQ(f.t.constants().killCounter, 1);
    EXPECT_EQ(f.completions, 1) << "the counted head shot meets the requirement";
    EXPECT_EQ(f.failures, 0);
    EXPECT_GE(f.headShots, 1);
    const std::int32_t paid = f.t.engine().settings().getInt(f.t.constants().totalCoins) - coins;
    // One reward lies between 50 and 99 coins, so a range is checked. Two rewards would make at
    // least 100 and break the upper bound.
    EXPECT_GE(paid, 50);
    EXPECT_LT(paid, 100);
}

// The rig's animator sits on the target's root; a body collider has no child to find it by.
TEST(ShotResolutionTest, TheLastTargetFreezesWholeUnderTheBulletCameraWhateverPartIsHit)
{
    for (const char* part : {"Body", "Head"}) {
        SCOPED_TRACE(part);
        ShotFixture f(nlohmann::json::object(), nlohmann::json::array(), {{{"type", "Animator"}}});
        f.t.constants().totalEnemies = 1;
        const auto* animator = f.t.object("Target").getComponent<eng::Animator>();
        // The animator has to be running before the shot, or finding it disabled afterwards would
        // prove nothing.
        ASSERT_TRUE(animator->enabled());
        f.shootAt(f.t.object(std::string("Target/") + part).transform().position());
        ASSERT_TRUE(f.flyingBullet());
        EXPECT_FALSE(animator->enabled());
    }
}

TEST(ShotResolutionTest, SeveralRaysOfOneShotIntoABodyGiveOneImpactAndNoMark)
{
    ShotFixture f(nlohmann::json{{"projectileCount", 5}});
    // The fixture's gun has no spread, so the five rays meet the same point. Together they carry 5
    // x 30 = 150 damage against 100 hit points, and the health is expected to stop at 0 instead of
    // going to -50.
    f.shootAt(f.body());
    EXPECT_EQ(f.gun().hitCount, 5);
    EXPECT_EQ(f.effects().impactsPlayed(), 1);
    EXPECT_EQ(f.effects().marksLeft(), 0);
    EXPECT_FLOAT_EQ(f.target().hitPoints, 0.0f) << "each ray still does its damage";
}

TEST(ShotResolutionTest, TheBulletAdvancesEveryFrameWhileTheGameIsPaused)
{
    ShotFixture f;
    f.t.constants().totalEnemies = 1;
    f.shootAt(f.body());
    eng::GameObject* bullet = f.flyingBullet();
    ASSERT_TRUE(bullet);
    // The clock stops after the launch, yet the bullet must cover 3 x 0.7 = 2.1 m in three frames.
    // Its step goes by frames; a step by scaled time would leave it hanging in the air.
    f.t.engine().setTimeScale(0.0f);
    const eng::Vec3 before = bullet->transform().position();
    f.t.frames(3);
    // 10 m off, well within half of the launch distance + 20: the fast step of 0.7 a frame.
    EXPECT_NEAR(glm::length(bullet->transform().position() - before), 3 * 0.7f, 1e-3f);
}

// The player who chose it skips the bullet camera with a tap anywhere; the
// kill lands as it would have at the end of the flight. Without the choice a
// tap changes nothing.
TEST(ShotResolutionTest, ATapSkipsTheBulletsFlightOnlyWhenChosenAndTheKillStillLands)
{
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "tap skips" : "always");
        ShotFixture f;
        sniper::PlayerSettings(f.t.engine().settings()).set(sniper::Setting::BulletCameraSkip, skip ? 1 : 0);
        f.t.constants().totalEnemies = 1;
        f.shootAt(f.body());
        f.t.frames(1);
        ASSERT_TRUE(f.flyingBullet());
        f.t.engine().input().setTouch(3, {640.0f, 360.0f}, true);
        f.t.frames(1);
        f.t.engine().input().setTouch(3, {640.0f, 360.0f}, false);
        f.t.frames(1);
        // A landed bullet can still be in the scene with fire cleared, so fire, not the object's
        // presence, tells whether the flight is over. untilLanded goes by the same flag and
        // returns at once after a skip.
        EXPECT_EQ(f.flyingBullet()->getComponent<sniper::BulletMover>()->fire, !skip);
        EXPECT_EQ(f.t.constants().killCounter, skip ? 1 : 0);
        f.untilLanded();
        EXPECT_EQ(f.t.constants().killCounter, 1);
        EXPECT_EQ(f.completions, 1) << "one kill, skipped or not";
    }
}

} // namespace

namespace {

// Builds an animal with 6 life whose hit box is a child of the object that holds the damage
// component. It stands 3 m to the side, clear of the human target.
nlohmann::json beast(bool dead)
{
    return {{"name", "Beast"},
            {"position", {3, 0, 10}},
            {"components",
             {{{"type", "AnimalAiCollider"}, {"animalDie", dead}}, {{"type", "AnimalDamage"}, {"animalLife", 6}}}},
            {"children",
             {{{"name", "Hide"},
               {"tag", "Animal"},
               {"components", {{{"type", "BoxCollider"}, {"size", {1, 1, 1}}}}}}}}};
}

TEST(ShotResolutionTest, AnAnimalTakesTwoFromAnyGunAndADeadOneNothing)
{
    struct Case {
        bool dead;
        float life;
        int impacts; // the animal's own and the surface's
    };
    // The gun's 500 damage does not count: a living animal goes from 6 to 4. A dead one keeps its
    // 6 and gives only the surface's impact, but a mark is left in both cases.
    for (const Case c : {Case{false, 4.0f, 2}, Case{true, 6.0f, 1}}) {
        SCOPED_TRACE(c.dead ? "dead" : "alive");
        ShotFixture f(nlohmann::json{{"damage", 500}}, nlohmann::json::array({beast(c.dead)}));
        f.shootAt(f.t.object("Beast/Hide").transform().position());
        EXPECT_FLOAT_EQ(f.t.object("Beast").getComponent<sniper::AnimalDamage>()->animalLife, c.life);
        EXPECT_EQ(f.effects().impactsPlayed(), c.impacts);
        EXPECT_EQ(f.effects().marksLeft(), 1);
    }
}

// The failure wait of a shot fired on an empty reserve, mission by mission.
TEST(ShotResolutionTest, AnEmptyReserveFailsTheMissionFiveSecondsAfterTheShotWhereTheMissionSaysSo)
{
    struct Case {
        int level;
        int reserve;
        int headShots;
        bool bulletCameraMeanwhile;
        bool fails;
    };
    // With the reserve empty, missions 1, 3 and 4 fail. Mission 8 does not, nor do 2 and 5 with
    // head shots already counted. The last two rows repeat missions 1 and 4 with a bullet camera
    // starting during the wait, which averts the failure.
    const Case cases[] = {
        {1, 0, 0, false, true},  {4, 0, 0, false, true},  {1, 3, 0, false, false}, {4, 2, 0, false, false},
        {2, 0, 1, false, false}, {3, 0, 0, false, true},  {5, 0, 2, false, false}, {8, 0, 0, false, false},
        {1, 0, 0, true, false},  {4, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mission " + std::to_string(c.level) + " reserve " + std::to_string(c.reserve) +
                     (c.bulletCameraMeanwhile ? " with a bullet camera" : ""));
        ShotFixture f(nlohmann::json{{"ammo", c.reserve}, {"fireRate", 0.1}});
        f.t.constants().level = c.level;
        f.t.constants().headShotCounter = c.headShots;
        f.shootAt(eng::Vec3(10, 0, 0)); // a miss
        f.t.runFor(1.0f);
        if (c.bulletCameraMeanwhile) {
            f.t.constants().totalEnemies = 1;
            f.t.constants().requiredHeadShots = 0;
            f.shootAt(f.body()); // the last target: the bullet camera flies
            ASSERT_TRUE(f.t.constants().headShotDetect);
            f.failures = 0;
        }
        // This reaches 1.0 + 3.9 = 4.9 s after the first shot, just before the limit, and the next
        // run 5.1 s, just after it. The last two seconds end at 7.1 s, past the 6 s at which a
        // wait begun by the second shot would run out.
        f.t.runFor(3.9f);
        EXPECT_EQ(f.failures, 0) << "not before 5 s";
        f.t.runFor(0.2f);
        EXPECT_EQ(f.failures, c.fails ? 1 : 0);
        f.t.runFor(2.0f);
        EXPECT_EQ(f.failures, c.fails ? 1 : 0) << "one wait, one failure";
    }
}

// The bullet's own faults.
TEST(ShotResolutionTest, TheBulletsTriggerMeetsTheFirstBodyOnItsWay)
{
    // A second body stands in the line of fire, nearer than the target.
    nlohmann::json bystander = {{"name", "Bystander"},
                                {"position", {0.1, -0.4, 5}},
                                {"components", {{{"type", "CharacterDamage"}, {"hitPoints", 100}}}},
                                {"children",
                                 {{{"name", "Body"},
                                   {"tag", "Flesh"},
                                   {"layer", 2}, // out of the shot's rays: only the bullet meets it
                                   {"components", {{{"type", "BoxCollider"}, {"size", {1.5, 1.5, 0.4}}}}}}}}};
    ShotFixture f(nlohmann::json::object(), nlohmann::json::array({bystander}));
    // One of two enemies already counts as killed, so the target is the last one and a bullet
    // flies. The bystander's box stands about midway on the line from the gun to the Body, so the
    // bullet must cross it.
    f.t.constants().totalEnemies = 2;
    f.t.constants().killCounter = 1;
    f.shootAt(f.body());
    f.untilLanded();
    f.t.frames(1);
    EXPECT_FALSE(f.t.scene().findPath("Bystander")) << "killed and gone";
    ASSERT_TRUE(f.t.scene().findPath("Target")) << "the bullet passed the body in its way";
    EXPECT_FLOAT_EQ(f.target().hitPoints, 100.0f);
    EXPECT_EQ(f.t.constants().killCounter, 2);
}

TEST(ShotResolutionTest, ABulletThatMeetsNoBodyDeliversTheKillToWhatWasShot)
{
    ShotFixture f;
    // The shot lands on a part of the target that is neither "Flesh" nor "Head".
    f.t.object("Target/Body").setTag("Untagged");
    f.t.constants().totalEnemies = 1;
    // With the tag changed, the bullet finds no body to strike on its way, so the kill has to
    // reach the target through what the shot itself hit.
    f.shootAt(f.body());
    ASSERT_TRUE(f.flyingBullet());
    f.untilLanded();
    EXPECT_EQ(f.t.constants().killCounter, 1);
    EXPECT_EQ(f.completions, 1) << "the mission is decided, not left waiting";
}

TEST(ShotResolutionTest, WithoutABulletTemplateTheKillIsAppliedAtOnceWithOneErrorLine)
{
    ShotFixture f(nlohmann::json{{"Bullet", ""}});
    f.t.constants().totalEnemies = 1;
    // The capture starts after the fixture is built, so lines written during the start do not
    // enter the count of errors.
    eng::LogCapture log;
    f.shootAt(f.body());
    // The whole kill is applied, not just the gun's 30 damage, which would leave 70.
    EXPECT_FLOAT_EQ(f.target().hitPoints, 0.0f);
    EXPECT_EQ(f.completions, 1);
    int errors = 0;
    for (const auto& line : log.lines()) {
        errors += line.level == eng::LogLevel::Error ? 1 : 0;
    }
    EXPECT_EQ(errors, 1);
    const auto texts = log.texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
        return text.find("Bullet or BulletFirePos is not set") != std::string::npos;
    }));
}

TEST(ShotResolutionTest, TheBulletSetsTheClockBackOnlyWhenItRuns)
{
    for (const float scale : {0.0f, 0.25f}) {
        SCOPED_TRACE(scale);
        ShotFixture f;
        f.t.constants().totalEnemies = 1;
        f.shootAt(f.body());
        // The scale is changed after the launch. Landing sets a running clock from 0.25 back to 1,
        // but a clock at 0 is a paused game, and the bullet must not wake it.
        f.t.engine().setTimeScale(scale);
        f.untilLanded();
        EXPECT_FLOAT_EQ(f.t.engine().time().timeScale, scale > 0.0f ? 1.0f : 0.0f);
    }
}

TEST(ShotResolutionTest, TwoBulletsOnTheLastTargetCompleteTheMissionOnceAndPayOnce)
{
    ShotFixture f(nlohmann::json{{"fireRate", 0.05}});
    f.t.constants().totalEnemies = 1;
    const std::int32_t coins = f.t.engine().settings().getInt(f.t.constants().totalCoins);
    f.shootAt(f.body());
    // At 60 frames a second four frames are about 0.067 s, longer than the fireRate of 0.05, so
    // the second shot is let through while the first bullet still flies.
    f.t.frames(4);
    f.shootAt(f.body());
    EXPECT_EQ(f.t.scene().findComponents<sniper::BulletMover>().size(), 2u);
    // A fixed time is used instead of untilLanded, which follows one bullet found by name and
    // could stop while the other is still on its way.
    f.t.runFor(3.0f);
    EXPECT_EQ(f.t.constants().killCounter, 1);
    EXPECT_EQ(f.completions, 1);
    const std::int32_t paid = f.t.engine().settings().getInt(f.t.constants().totalCoins) - coins;
    EXPECT_GE(paid, 50);
    EXPECT_LT(paid, 100);
}

} // namespace

namespace {

// Props take the gun's damage by the layer they are on.
TEST(ShotResolutionTest, PropsTakeTheGunsDamageOnTheirLayers)
{
    struct Case {
        const char* prop;
        int layer;
        float left;
    };
    // The gun's 30 damage takes 100 to 70 and the light's 50 to 20. The crate is hurt on layers 19
    // and 1, but on layer 5 it keeps its 100.
    const Case cases[] = {{"crate", 19, 70.0f}, {"explosive", 19, 70.0f}, {"breakablelight", 1, 20.0f},
                          {"crate", 1, 70.0f},  {"crate", 5, 100.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prop) + " on layer " + std::to_string(c.layer));
        const float hitpoints = std::string(c.prop) == "breakablelight" ? 50.0f : 100.0f;
        nlohmann::json prop = {{"name", "Prop"},
                               {"layer", c.layer},
                               {"position", {-3, 0, 8}},
                               {"components",
                                {{{"type", "BoxCollider"}, {"size", {1, 1, 1}}}, {{"type", c.prop}, {"hitpoints", hitpoints}}}}};
        ShotFixture f(nlohmann::json::object(), nlohmann::json::array({prop}));
        eng::GameObject& target = f.t.object("Prop");
        f.shootAt(target.transform().position());
        // No case expects -1, so a prop whose component is not found fails the check instead of
        // passing by chance.
        float left = -1.0f;
        if (auto* crate = target.getComponent<sniper::crate>()) {
            left = crate->hitpoints;
        } else if (auto* barrel = target.getComponent<sniper::explosive>()) {
            left = barrel->hitpoints;
        } else if (auto* light = target.getComponent<sniper::breakablelight>()) {
            left = light->hitpoints;
        }
        EXPECT_FLOAT_EQ(left, c.left);
    }
}

} // namespace
