/*
 * Runs a player rig in a test engine and checks what scripted axes, buttons and damage do to the
 * view, the gun, the HUD and the mission state. A test sets input or a field, lets a counted
 * number of frames or seconds pass, then reads components and scene objects, so the order of
 * setting, running and reading is part of each check. Where a test loops over cases, it builds a
 * new fixture for every case, so clock, ammunition and health start afresh.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "tests/game/player/PlayerRigFixture.h"

namespace {

using rig_test::PlayerRigFixture;
using sniper::Constants;

// Gives the angle in degrees between two rotations. The dot product of unit quaternions is the
// cosine of half that angle, hence the factor 2: a quarter turn gives 0.7071, acos 45 degrees,
// result 90. The abs is needed because q and -q are the same rotation, and the min because
// rounding can push the dot just over 1, where acos returns NaN.
float angleBetween(const eng::Quat& a, const eng::Quat& b)
{
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))))));
}

// At a slow clock the smoothing factor passes 1; the gun must still settle
// on its aim, not swing past it and back.
TEST(PlayerRigTest, TheGunNeverSwingsPastItsAimAtASlowClock)
{
    for (const float scale : {1.0f, 0.1f, 0.02f}) {
        SCOPED_TRACE(scale);
        PlayerRigFixture f;
        f.t.engine().setTimeScale(scale);
        auto& gun = f.gunRotation();
        gun.recoilX = 0.0f;
        f.t.engine().input().setAxis("Horizontal1", 1.0f);
        f.t.frames(10);
        f.t.engine().input().setAxis("Horizontal1", 0.0f);
        // The aim is copied once the axis is back at 0. The 60 frames below are all measured
        // against this copy, so the aim must not move during them.
        const float aim = gun.rotationX;
        float lastYaw = f.holder().transform().eulerAngles().y;
        for (int i = 0; i < 60; ++i) {
            f.t.frames(1);
            const float yaw = f.holder().transform().eulerAngles().y;
            EXPECT_LE(yaw, aim + 0.01f) << "frame " << i;
            EXPECT_GE(yaw, lastYaw - 0.01f) << "it turns back: frame " << i;
            lastYaw = yaw;
        }
        // A gun that never moved would pass both bounds in the loop, so it must also have arrived
        // by the last frame.
        EXPECT_NEAR(lastYaw, aim, 0.05f);
    }
}

TEST(PlayerRigTest, APausedGameTurnsNeitherTheViewNorTheGun)
{
    PlayerRigFixture f;
    f.t.engine().setTimeScale(0.0f);
    const eng::Quat view = f.t.object("FPS Player/Camera Root").transform().rotation();
    const eng::Quat gun = f.holder().transform().rotation();
    // Both axes are pushed, so the turn that must not happen is one that was asked for. With the
    // axes at rest the test would prove nothing about the pause.
    f.t.engine().input().setAxis("Mouse X", 5.0f);
    f.t.engine().input().setAxis("Horizontal1", 1.0f);
    f.t.frames(10);
    EXPECT_LT(angleBetween(f.t.object("FPS Player/Camera Root").transform().rotation(), view), 1e-3f);
    EXPECT_LT(angleBetween(f.holder().transform().rotation(), gun), 1e-3f);
}

// Standing still is one landing, not one every 0.35 s; a jump's landing dips again, once.
TEST(PlayerRigTest, TheLandingDipRunsOnceForEachTouchDown)
{
    PlayerRigFixture f;
    f.t.runFor(1.0f);
    int dipping = 0;
    for (int i = 0; i < 120; ++i) {
        f.t.frames(1);
        dipping += f.kick().landValue != 0.0f ? 1 : 0;
    }
    EXPECT_EQ(dipping, 0) << "the player stood still for two seconds";

    f.input().jumpPress = true;
    f.t.frames(2);
    f.input().jumpPress = false;
    int frames = 0;
    float deepest = 0.0f;
    for (int i = 0; i < 180; ++i) {
        f.t.frames(1);
        frames += f.kick().landValue != 0.0f ? 1 : 0;
        deepest = std::min(deepest, f.kick().landValue);
    }
    EXPECT_GT(frames, 0);
    // At 60 frames a second 0.35 s is 21 frames, and one more is allowed for rounding; a second
    // dip would bring the count to about 42. The check above guards the other side, since a jump
    // without any dip would also stay under 22.
    EXPECT_LE(frames, 22) << "one dip of 0.35 s";
    EXPECT_LT(deepest, 0.0f) << "it sinks first";
    EXPECT_FLOAT_EQ(f.kick().landValue, 0.0f);
}

// The bar reads 0 only at or below 0, but a player below 1 is dead too.
TEST(PlayerRigTest, ADeadPlayerFailsTheMissionWhateverTheBarReads)
{
    struct Case {
        float damage;
        bool fails;
    };
    // Health starts at 100, so 99 leaves exactly 1 and the player lives, while 99.5 leaves 0.5,
    // which is above 0 but below 1 and counts as dead. 105 takes more than there is.
    for (const Case c : {Case{50, false}, Case{99, false}, Case{99.5f, true}, Case{100, true}, Case{105, true}}) {
        SCOPED_TRACE(c.damage);
        PlayerRigFixture f;
        f.player().ApplyDamage(c.damage);
        f.t.frames(1);
        EXPECT_EQ(f.failures, c.fails ? 1 : 0);
        f.t.constants().GameFailed = c.fails; // as the failure screen records it
        f.t.frames(3);
        EXPECT_EQ(f.failures, c.fails ? 1 : 0) << "nothing more once the mission state holds the failure";
    }
}

TEST(PlayerRigTest, TheDesktopsButtonsWorkTheHudAsItsControlsDo)
{
    PlayerRigFixture f;
    eng::Input& in = f.t.engine().input();
    EXPECT_EQ(f.weapons().current()->gameObject().name(), "Rifle");
    in.setButton("Fire1", true);
    in.setButton("Fire2", true);
    f.t.frames(1);
    EXPECT_TRUE(f.input().fireHold);
    EXPECT_TRUE(f.input().zoomHold);
    in.setButton("Fire1", false);
    in.setButton("Fire2", false);
    f.t.frames(1);
    EXPECT_FALSE(f.input().fireHold);
    EXPECT_FALSE(f.input().zoomHold);

    const float hip = f.holder().transform().localPosition().y;
    in.setButton("GunChange", true);
    f.t.frames(2);
    in.setButton("GunChange", false);
    // The change of gun is sampled twice. After two frames and 0.2 s the gun is on its way down
    // and current() still gives the old one; 0.6 s later the new one is current and back at the
    // height taken before the change.
    f.t.runFor(0.2f);
    EXPECT_EQ(f.weapons().current()->gameObject().name(), "Rifle") << "still putting the rifle away";
    EXPECT_LT(f.holder().transform().localPosition().y, hip - 0.1f) << "the gun goes down out of view";
    f.t.runFor(0.6f);
    EXPECT_EQ(f.weapons().current()->gameObject().name(), "Sidearm") << "the next carried gun, past the one not carried";
    EXPECT_FALSE(f.holder().child("Rifle")->activeSelf());
    EXPECT_NEAR(f.holder().transform().localPosition().y, hip, 0.02f) << "and the next comes up";
}

TEST(PlayerRigTest, TheScopeComesUpAfterAFifthOfASecondOnlyForScopedGuns)
{
    struct Case {
        const char* gun;
        float holdSeconds;
        bool scope;
    };
    // The loop below turns the hold into frames: 0.5 s is 30, 0.1 s is 6, and the scope's fifth of
    // a second is 12. The second row therefore lets go too early, and the third holds long enough,
    // but with a gun that has no scope.
    for (const Case c : {Case{"Rifle", 0.5f, true}, Case{"Rifle", 0.1f, false}, Case{"Sidearm", 0.5f, false}}) {
        SCOPED_TRACE(std::string(c.gun) + " held " + std::to_string(c.holdSeconds));
        PlayerRigFixture f;
        if (std::string(c.gun) == "Sidearm") {
            // Slot 0 holds the Sidearm. The half second lets the change finish, so that the zoom
            // button is pressed with the new gun in hand.
            f.weapons().selectWeapon(0);
            f.t.runFor(0.5f);
        }
        eng::Input& in = f.t.engine().input();
        bool scopeSeen = false;
        in.setButton("Fire2", true);
        for (int i = 0; i < static_cast<int>(c.holdSeconds * 60); ++i) {
            f.t.frames(1);
            scopeSeen = scopeSeen || f.t.object("HUD/ZoomImage").activeSelf();
        }
        in.setButton("Fire2", false);
        // The watch goes on for 30 frames after the release. A scope that came late after a short
        // hold would be caught here, and one that was open gets time to close before the last
        // checks.
        for (int i = 0; i < 30; ++i) {
            f.t.frames(1);
            scopeSeen = scopeSeen || f.t.object("HUD/ZoomImage").activeSelf();
        }
        EXPECT_EQ(scopeSeen, c.scope);
        EXPECT_FALSE(f.t.object("HUD/ZoomImage").activeSelf());
        EXPECT_TRUE(f.weapon(c.gun).gameObject().child("Mesh")->activeSelf());
    }
}

TEST(PlayerRigTest, TheZoomNarrowsTheViewAndSlowsTheLookByTheSameShare)
{
    PlayerRigFixture f;
    auto& camera = *f.mainCamera().getComponent<eng::Camera>();
    auto& look = *f.t.object("FPS Player/Camera Root").getComponent<eng::SmoothMouseLook>();
    // 15 is a quarter of the resting field of view of 60 checked below, so both look speeds must
    // drop to 15 / 60 = 0.25 of their normal value.
    f.weapon("Rifle").zoomFOV = 15.0f;
    f.t.engine().input().setButton("Fire2", true);
    f.t.runFor(1.0f);
    EXPECT_TRUE(f.player().zoomed);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 15.0f);
    EXPECT_NEAR(look.sensitivityScale(), 0.25f, 1e-4f);
    EXPECT_NEAR(f.gunRotation().sensitivityAmt, f.gunRotation().sensitivity * 0.25f, 1e-3f);
    f.t.engine().input().setButton("Fire2", false);
    f.t.runFor(1.0f);
    EXPECT_FALSE(f.player().zoomed);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 60.0f);
    EXPECT_FLOAT_EQ(look.sensitivityScale(), 1.0f);
}

TEST(PlayerRigTest, AReloadClosesTheScopeAndRefillsOnlyAfterTheFirstTwoSeconds)
{
    PlayerRigFixture f;
    eng::Input& in = f.t.engine().input();
    auto& ammo = *f.t.object("HUD/Ammo").getComponent<eng::Text>();
    EXPECT_EQ(ammo.text, "4/3");
    in.setButton("Fire2", true);
    f.t.runFor(0.4f);
    ASSERT_TRUE(f.t.object("HUD/ZoomImage").activeSelf());

    // This press comes about 0.4 s after the start, inside the two seconds: it shuts the scope but
    // moves no round. The next comes at roughly 0.4 + 0.05 + 2.0 = 2.45 s and moves one from the
    // reserve, so 4/3 becomes 5/2.
    in.setButton("Reload", true);
    f.t.frames(2);
    in.setButton("Reload", false);
    f.t.frames(1);
    EXPECT_FALSE(f.t.object("HUD/ZoomImage").activeSelf());
    EXPECT_TRUE(f.holder().child("Rifle")->child("Mesh")->activeSelf());
    f.t.runFor(2.0f);
    EXPECT_EQ(ammo.text, "4/3") << "too soon after the load: nothing refilled";

    in.setButton("Reload", true);
    f.t.frames(2);
    in.setButton("Reload", false);
    f.t.runFor(2.0f);
    EXPECT_EQ(ammo.text, "5/2");
}

TEST(PlayerRigTest, TheShopsGunIsArmedWithTheMissionsReserveOrTheSetFallsBackToSlotZero)
{
    struct Case {
        std::int32_t gunNumber;
        std::int32_t level;
        const char* held;
        const char* line;
        std::int32_t reserve;
        bool error;
    };
    // A gun number is one less than its slot: -1 is the Sidearm in slot 0, and 0 is the Rifle.
    // INT32_MAX has no successor in 32 bits, so adding 1 to it unchecked would overflow. After a
    // fallback the mission's reserve is not given: on mission 8, gun -1 has 5 rounds but gun 7 has
    // 3.
    const Case cases[] = {
        {0, 8, "Rifle", "hi  armed", 5, false},       {1, 3, "Rifle2", "hi  armed", 0, false},
        {0, 0, "Rifle", "hi  armed", 3, false},       {-1, 8, "Sidearm", "hi  armed", 5, false},
        {7, 8, "Sidearm", "hi un armed", 3, true},    {INT32_MAX, 1, "Sidearm", "hi un armed", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("gun " + std::to_string(c.gunNumber) + " mission " + std::to_string(c.level));
        // The capture has to exist before the fixture, because the lines looked for are written
        // while the rig starts.
        eng::LogCapture log;
        PlayerRigFixture f(nlohmann::json::array(), c.gunNumber, c.level);
        const sniper::WeaponBehavior& held = *f.weapons().current();
        EXPECT_EQ(held.gameObject().name(), c.held);
        EXPECT_TRUE(log.contains(c.line));
        EXPECT_EQ(held.ammo, c.reserve);
        bool error = false;
        for (const auto& line : log.lines()) {
            error = error || (line.level == eng::LogLevel::Error && line.text.find("weaponOrder") != std::string::npos);
        }
        EXPECT_EQ(error, c.error);
    }
}

// The player makes the cross-hair at its start, which may come after the
// weapon's; the weapon finds it when its aim ray first needs it.
TEST(PlayerRigTest, TheAimRayColoursACrossHairMadeAfterTheWeaponStarted)
{
    nlohmann::json body = {{"name", "Body"},
                           {"tag", "Flesh"},
                           {"position", {0, 1.7, 10}},
                           {"components", {{{"type", "BoxCollider"}, {"size", {2, 2, 0.5}}}}}};
    PlayerRigFixture f(nlohmann::json::array({body}));
    f.t.runFor(0.2f); // no cross-hair yet: the aim ray has nothing to colour
    eng::GameObject* cross = f.t.scene().instantiate("Crosshair", eng::Vec3(0.0f), eng::Quat(1, 0, 0, 0));
    ASSERT_TRUE(cross);
    cross->setName("Crosshair(Clone)");
    f.t.runFor(0.2f);
    EXPECT_EQ(cross->getComponentInChildren<eng::Image>()->color, eng::Color::red());
}

} // namespace

namespace {

TEST(PlayerRigUseTest, LookingAtAHealthPickupWithinReachUsesIt)
{
    nlohmann::json pickup = {{"name", "Medkit"},
                             {"tag", "Usable"},
                             {"position", {0, 1.7, 2}},
                             {"components",
                              {{{"type", "BoxCollider"}, {"size", {0.4, 0.4, 0.4}}},
                               {{"type", "HealthPickup"}, {"healthToAdd", 25}}}}};
    nlohmann::json farOne = pickup;
    // Assigning a json value makes a deep copy, so the changes here leave the first pickup as it
    // was.
    farOne["name"] = "FarMedkit";
    farOne["position"] = {3, 1.7, 0};
    rig_test::PlayerRigFixture f(nlohmann::json::array({pickup, farOne}));
    f.player().ApplyDamage(40);
    // Turned away at first: the pickup 2 m ahead is not looked at.
    f.t.object("FPS Player/Camera Root").transform().setEulerAngles(eng::Vec3(0, 180, 0));
    auto& look = *f.t.object("FPS Player/Camera Root").getComponent<eng::SmoothMouseLook>();
    // After each turn made by hand the look is switched off and on before the next frame, so that
    // it carries on from the new rotation.
    look.setEnabled(false);
    look.setEnabled(true);
    f.t.frames(5);
    EXPECT_FLOAT_EQ(f.player().hitPoints, 60.0f);
    f.t.object("FPS Player/Camera Root").transform().setEulerAngles(eng::Vec3(0, 0, 0));
    look.setEnabled(false);
    look.setEnabled(true);
    f.t.frames(5);
    // 40 damage left 60, and the pickup adds its 25. The value must still be 85 at the end, so
    // using the far pickup as well would show.
    EXPECT_FLOAT_EQ(f.player().hitPoints, 85.0f);
    EXPECT_FALSE(f.t.scene().findPath("Medkit")) << "used up";
    // Another 3 m off to the side, out of reach even when looked at.
    f.t.object("FPS Player/Camera Root").transform().setEulerAngles(eng::Vec3(0, 90, 0));
    look.setEnabled(false);
    look.setEnabled(true);
    f.t.frames(5);
    EXPECT_FLOAT_EQ(f.player().hitPoints, 85.0f);
}

} // namespace
