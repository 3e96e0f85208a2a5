/*
 * Drives the player's health component through a small scene and checks its damage, healing,
 * regeneration, pain effects, death and crosshair. Most tests call load(), which builds one player
 * object with a message counter beside it, runs a frame and returns the component; they then call
 * its methods or send it messages, step frames and read its state. Time is counted in frames of
 * 1/60 s, so frame counts stand for delays. The fixture owns the engine, and the helpers look
 * objects up in whatever scene was loaded last, so load() has to come before player() or deaths().
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "game/player/FPSPlayer.h"
#include "game/state/Constants.h"
#include "platform/engine.h"
#include "platform/fps_kit.h"
#include "tests/support/TestEngine.h"

namespace {

using nlohmann::json;
using sniper::Constants;
using sniper::FPSPlayer;

// Counts the "Die" messages that reach the player object.
class DeathWatch : public eng::Component {
public:
    int deaths = 0;
    void Die() { ++deaths; }
};

// Binds the method to the message name "Die", so a message sent to the object can reach it. The
// type name given here is the one load() writes into the scene's component list.
const eng::Registration<DeathWatch> registration("TestDeathWatch", [](eng::TypeBuilder<DeathWatch>& t) {
    t.method("Die", &DeathWatch::Die);
});

class FPSPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Named unlike the clone on purpose: the weapon looks for "Crosshair(Clone)".
        t.engine().templates().add({"Reticle", "Reticle.json", {{"name", "Reticle"}}});
    }

    FPSPlayer& load(json fields = json::object())
    {
        // These two keys overwrite whatever the caller passed under the same names. The JSON is
        // taken by value, so the caller's own object stays as it was.
        fields["type"] = "FPSPlayer";
        fields["CrosshairGuiObj"] = "Reticle";
        t.load({{"objects",
                 {{{"name", "FPS Player"}, {"tag", "Player"}, {"components", {fields, {{"type", "TestDeathWatch"}}}}}}}});
        // One frame has already run when a test gets the player, which is why later frame sums
        // start at 1.
        t.frames(1);
        return player();
    }

    // Looked up on each call, because a test may load again and a reference kept from an earlier
    // scene would be stale.
    FPSPlayer& player() { return *t.object("FPS Player").getComponent<FPSPlayer>(); }
    int deaths() { return t.object("FPS Player").getComponent<DeathWatch>()->deaths; }

    testing_support::TestEngine t;
};

TEST_F(FPSPlayerTest, StartUpSetsTimeScaleToOneAndMakesTheCrosshair)
{
    // Zero is set before loading, so the 1 checked below can only come from the player's start-up.
    t.engine().setTimeScale(0.0f);
    FPSPlayer& p = load();
    EXPECT_EQ(t.engine().time().timeScale, 1.0f);
    ASSERT_NE(p.CrosshairGuiObjInstance, nullptr);
    EXPECT_EQ(t.scene().find("Crosshair(Clone)"), p.CrosshairGuiObjInstance);
    EXPECT_TRUE(p.CrosshairGuiObjInstance->activeSelf());
}

TEST_F(FPSPlayerTest, BulletCameraHidesTheCrosshairOnTheNextFrameAndKeepsItHidden)
{
    FPSPlayer& p = load();
    t.frames(5);
    EXPECT_TRUE(p.CrosshairGuiObjInstance->activeSelf());
    t.constants().headShotDetect = true;
    t.frames(1);
    EXPECT_FALSE(p.CrosshairGuiObjInstance->activeSelf());
    // Switching it back on by hand tells "hidden again each frame" apart from "hidden once when
    // the flag rose".
    p.CrosshairGuiObjInstance->setActive(true);
    t.frames(1);
    EXPECT_FALSE(p.CrosshairGuiObjInstance->activeSelf()) << "hidden every frame while the flag is up";
}

TEST_F(FPSPlayerTest, DamageAndHealingFollowTheHealthRules)
{
    struct Case {
        const char* what;
        float start;
        bool godMode;
        float damage; // applied first, when not 0
        float heal;   // applied second, when not 0
        float end;
        int deaths;
    };
    // The limit for being alive is 1, not 0: 11 - 10 = 1 lives, while 11 - 10.5 = 0.5 dies.
    // Healing 90 by 50 would give 140 and stops at 100. In the third row 3 - 5 = -2 has already
    // killed, so the heal of 50 changes nothing.
    const Case cases[] = {
        {"a bite of 5 at 3 goes below zero and kills", 3, false, 5, 0, -2, 1},
        {"healing is capped at the maximum", 90, false, 0, 50, 100, 0},
        {"the dead are not healed", 3, false, 5, 50, -2, 1},
        {"god mode ignores damage", 50, true, 80, 0, 50, 0},
        {"exactly 1 is still alive", 11, false, 10, 0, 1, 0},
        {"just below 1 is dead", 11, false, 10.5f, 0, 0.5f, 1},
        {"alive and healed", 40, false, 10, 25, 55, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scene for each row also brings a fresh counter, so deaths from one row don't
        // carry into the next.
        FPSPlayer& p = load({{"hitPoints", c.start}, {"godMode", c.godMode}});
        if (c.damage != 0) {
            p.ApplyDamage(c.damage);
        }
        if (c.heal != 0) {
            p.HealPlayer(c.heal);
        }
        EXPECT_FLOAT_EQ(p.hitPoints, c.end);
        EXPECT_EQ(deaths(), c.deaths);
        EXPECT_EQ(p.deathStarted(), c.deaths > 0);
    }
}

TEST_F(FPSPlayerTest, DeathHappensOnceAndFurtherDamageIsIgnored)
{
    FPSPlayer& p = load({{"hitPoints", 20}});
    t.frames(30);
    // Sent by name, as other objects would do it. 20 - 25 = -5, and that value must outlast the
    // later hit and heal.
    EXPECT_EQ(t.object("FPS Player").sendMessage("ApplyDamage", 25.0f), 1);
    const float diedAt = p.timeLastDamaged;
    // The frame run by load() and the 30 above make 31 frames of 1/60 s.
    EXPECT_NEAR(diedAt, 31.0f / 60.0f, 1e-4f);
    t.frames(30);
    // Half a second has passed, so a hit that still counted would move timeLastDamaged as well as
    // the health.
    p.ApplyDamage(10);
    p.HealPlayer(100);
    EXPECT_FLOAT_EQ(p.hitPoints, -5.0f);
    EXPECT_EQ(p.timeLastDamaged, diedAt);
    EXPECT_EQ(deaths(), 1);
    EXPECT_TRUE(p.isDead());
}

TEST_F(FPSPlayerTest, RegenerationWaitsForTheDelayThenStopsAtItsCap)
{
    // Health starts above the regeneration cap of 80, and the hit takes it to 50. The delay of 2 s
    // is 120 frames, and a rate of 30 per second adds 0.5 a frame.
    FPSPlayer& p = load({{"hitPoints", 100},
                         {"regenerateHealth", true},
                         {"maxRegenHealth", 80},
                         {"healthRegenDelay", 2},
                         {"healthRegenRate", 30}});
    p.ApplyDamage(50);
    t.frames(119);
    EXPECT_FLOAT_EQ(p.hitPoints, 50.0f) << "nothing during the delay";
    // Now 121 frames after the hit, so a step or two of 0.5 may have been added, hence the bounds
    // of 50 and 51.5.
    t.frames(2);
    EXPECT_GT(p.hitPoints, 50.0f);
    EXPECT_LT(p.hitPoints, 51.5f);
    // 150 frames are 2.5 s, half a second past the delay: 50 + 0.5 * 30 = 65, with a point of
    // slack for the frame it begins on.
    t.frames(29);
    EXPECT_NEAR(p.hitPoints, 65.0f, 1.0f) << "30 per second";
    t.runFor(3.0f);
    EXPECT_FLOAT_EQ(p.hitPoints, 80.0f) << "never past maxRegenHealth";
}

TEST_F(FPSPlayerTest, FreshDamageRestartsTheDelayAndAPauseHoldsRegeneration)
{
    FPSPlayer& p = load({{"hitPoints", 60}, {"regenerateHealth", true}, {"healthRegenDelay", 1}, {"healthRegenRate", 60}});
    p.ApplyDamage(10);
    t.frames(50);
    p.ApplyDamage(10);
    // 105 frames after the first hit but only 55 after the second. With a delay of 60 frames,
    // health would be rising by now if the second hit had not restarted it.
    t.frames(55);
    EXPECT_FLOAT_EQ(p.hitPoints, 40.0f);
    t.engine().setTimeScale(0.0f);
    t.frames(120);
    EXPECT_FLOAT_EQ(p.hitPoints, 40.0f) << "game time stands still";
    t.engine().setTimeScale(1.0f);
    // 55 + 10 = 65 frames of game time since the last hit, just past the delay; the 120 paused
    // frames count for nothing.
    t.frames(10);
    EXPECT_GT(p.hitPoints, 40.0f);
}

TEST_F(FPSPlayerTest, PainFlashFadesAndPainSoundsAreSpacedOut)
{
    FPSPlayer& p = load();
    p.ApplyDamage(2);
    EXPECT_FLOAT_EQ(p.painFlash(), 0.4f);
    EXPECT_EQ(p.painSoundsPlayed(), 1);
    EXPECT_LT(p.painJolt().x, 0.0f);
    p.ApplyDamage(20);
    EXPECT_FLOAT_EQ(p.painFlash(), 1.0f) << "opacity is capped";
    EXPECT_EQ(p.painSoundsPlayed(), 1) << "at most one pain sound per half second";
    t.frames(45);
    p.ApplyDamage(1);
    EXPECT_EQ(p.painSoundsPlayed(), 2) << "0.75 s is the longest gap";
    t.runFor(2.0f);
    EXPECT_FLOAT_EQ(p.painFlash(), 0.0f);
    EXPECT_NEAR(glm::length(p.painJolt()), 0.0f, 1e-3f);
}

TEST_F(FPSPlayerTest, DeathFadesTheScreenAndTiltsTheView)
{
    FPSPlayer& p = load({{"hitPoints", 10}, {"deathFadeTime", 2}});
    p.ApplyDamage(10);
    EXPECT_TRUE(p.deathStarted());
    // One second of a two-second fade gives 0.5. The 90 frames after it bring the total to 2.5 s,
    // where fade and tilt must rest at their ends.
    t.frames(60);
    EXPECT_NEAR(p.deathFade(), 0.5f, 0.01f);
    t.frames(90);
    EXPECT_FLOAT_EQ(p.deathFade(), 1.0f);
    EXPECT_FLOAT_EQ(p.deathTilt(), p.deathTiltAngle);
}

TEST_F(FPSPlayerTest, DeathTakesTheControlsAway)
{
    // Built by hand because the player needs a BodyWalker beside it. There is no death counter in
    // this scene, so deaths() can't be used here.
    t.load({{"objects",
             {{{"name", "FPS Player"},
               {"components", {{{"type", "FPSPlayer"}, {"hitPoints", 5}}, {{"type", "BodyWalker"}}}}}}}});
    t.frames(1);
    auto* walker = t.object("FPS Player").getComponent<eng::BodyWalker>();
    EXPECT_TRUE(walker->inputEnabled());
    player().ApplyDamage(5);
    // Checked with no frame in between: the call that kills must itself switch the input off.
    EXPECT_FALSE(walker->inputEnabled());
}

TEST_F(FPSPlayerTest, HealthReadoutIsWholeAndColouredByLevel)
{
    FPSPlayer& p = load();
    struct Case {
        float health;
        int points;
        eng::Color color;
    };
    // The fraction is dropped, not rounded: 25.9 reads 25. Health of 40.5 reads 40 and is yellow,
    // while 41 is white. Below zero the readout stays at 0.
    const Case cases[] = {{100, 100, eng::Color::white()}, {40.5f, 40, eng::Color::yellow()},
                          {41, 41, eng::Color::white()},   {25.9f, 25, eng::Color::red()},
                          {0.5f, 0, eng::Color::red()},    {-2, 0, eng::Color::red()}};
    for (const Case& c : cases) {
        p.hitPoints = c.health;
        EXPECT_EQ(p.healthReadout().points, c.points) << c.health;
        EXPECT_EQ(p.healthReadout().color, c.color) << c.health;
    }
}

TEST(FPSPlayerCrosshairTemplate, TheGamesCrosshairTemplateLoads)
{
    testing_support::TestEngine t{std::string(SNIPER_SOURCE_DIR) + "/scenes", 1234, true};
    t.load({{"objects",
             {{{"name", "FPS Player"}, {"components", {{{"type", "FPSPlayer"}, {"CrosshairGuiObj", "Crosshair"}}}}}}}});
    t.frames(1);
    eng::GameObject* crosshair = t.scene().find("Crosshair(Clone)");
    ASSERT_NE(crosshair, nullptr);
    EXPECT_NE(crosshair->findChild("Reticle")->getComponent<eng::Image>(), nullptr);
}

TEST_F(FPSPlayerTest, WithoutACrosshairTemplateThereIsNoCrosshair)
{
    t.load({{"objects", {{{"name", "FPS Player"}, {"components", {{{"type", "FPSPlayer"}}}}}}}});
    // With the flag up, the frames below go through the hiding step while the crosshair pointer is
    // null.
    t.constants().headShotDetect = true;
    t.frames(2);
    EXPECT_EQ(player().CrosshairGuiObjInstance, nullptr);
}

} // namespace
