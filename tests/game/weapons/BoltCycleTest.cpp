#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/player/FPSPlayer.h"
#include "game/weapons/BoltCycle.h"
#include "game/weapons/WeaponBehavior.h"
#include "platform/engine.h"
#include "tests/game/mission/MissionFlowFixture.h"
#include "tests/game/player/MissionMarksman.h"

namespace mission_test {
namespace {

using sniper::GunType;

struct Gun {
    const char* name;
    GunType type;
    int shopNumber;
    // The gun model's part that cycles, under the weapon's "Mesh".
    const char* part;
};

void PrintTo(const Gun& gun, std::ostream* os) { *os << gun.name; }

const Gun kGuns[] = {
    {"Sniper0", GunType::Sniper, 0, "Bolt"},
    {"Pistol1", GunType::Pistol, 4, "Slide"},
    {"Rifle0", GunType::Rifle, 6, "Bolt"},
};

// The mission scene's guns at the hip: their moving part against the
// readiness the HUD shows, shot by shot, through the fire button.
class BoltCycleFixture : public MissionFlowFixture {
protected:
    // Mission 1 with the gun armed from the shop, played until it is in hand and ready.
    void startWith(const Gun& gun)
    {
        t.constants().constSelectedGunType = gun.type;
        t.constants().constSelectedGunNumber = gun.shopNumber;
        startMission(1);
        play(0.5f);
        ASSERT_EQ(player.gun().gameObject().name(), gun.name);
        ASSERT_EQ(player.gun().readiness(), 1.0f);
        part_ = &player.gun().gameObject().child("Mesh")->child(gun.part)->transform();
        home_ = part_->localPosition();
        travel_ = part_->gameObject().getComponent<sniper::BoltCycle>()->travel;
        // Into the sky: no shot may end the mission or start the bullet camera.
        player.holdAim(player.camera().transform().position() + eng::Vec3(0.0f, 40.0f, 20.0f), 10);
    }

    // How far back the part is, as a share of its travel.
    float back() const { return glm::dot(part_->localPosition() - home_, travel_) / glm::dot(travel_, travel_); }
    bool home() const { return glm::length(part_->localPosition() - home_) < 1e-6f; }

    void fire()
    {
        const int before = player.gun().bulletsLeft;
        player.pressFire();
        ASSERT_EQ(player.gun().bulletsLeft, before - 1) << "the press fired";
    }

    testing_support::MissionMarksman player{t};
    eng::Transform* part_ = nullptr;
    eng::Vec3 home_{0.0f};
    eng::Vec3 travel_{0.0f};
};

class BoltCycleTest : public BoltCycleFixture, public ::testing::WithParamInterface<Gun> {};

TEST_P(BoltCycleTest, ThePartRunsBackAfterAShotAndIsHomeExactlyWhenTheGunCanFireAgain)
{
    startWith(GetParam());
    const float fireRate = player.gun().fireRate;
    fire();
    t.frames(1);
    EXPECT_GT(back(), 0.05f) << "the part leaves home right after the shot";

    float furthest = back();
    int frames = 1;
    while (player.gun().readiness() < 1.0f && frames < 600) {
        EXPECT_FALSE(home()) << "home while not ready, frame " << frames << ", readiness "
                             << player.gun().readiness();
        EXPECT_LE(back(), 1.0f + 1e-4f);
        furthest = std::max(furthest, back());
        t.frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames * testing_support::TestEngine::kFrame, fireRate, 2.0f * testing_support::TestEngine::kFrame);
    EXPECT_GT(furthest, 0.99f) << "the part went all the way back";
    EXPECT_TRUE(home()) << "ready, and home";
    fire();
}

INSTANTIATE_TEST_SUITE_P(Guns, BoltCycleTest, ::testing::ValuesIn(kGuns),
                         [](const auto& gun) { return std::string(gun.param.name); });

class BoltCycleReloadTest : public BoltCycleFixture {};

TEST_F(BoltCycleReloadTest, AnEmptyClipHoldsTheBoltOpenUntilTheReloadHasFilledIt)
{
    startWith(kGuns[0]);
    player.gun().bulletsLeft = 1;
    fire();
    int frames = 0;
    while (player.gun().bulletsLeft == 0 && frames < 600) {
        EXPECT_NEAR(back(), 1.0f, 1e-4f) << "frame " << frames;
        t.frames(1);
        ++frames;
    }
    ASSERT_GT(player.gun().bulletsLeft, 0) << "the reload filled the clip";
    EXPECT_FALSE(player.gun().reloading());
    EXPECT_TRUE(home());
    EXPECT_FALSE(t.object("FPS Player").getComponent<sniper::FPSPlayer>()->isDead());
}

// A gun model on show, as in the shop, has no weapon above it: its part
// keeps its place, quietly.
TEST(BoltCycleFaultTest, WithoutAWeaponThePartStaysHome)
{
    testing_support::TestEngine t;
    eng::LogCapture log;
    t.load({{"objects",
             {{{"name", "Model"},
               {"children",
                {{{"name", "Bolt"}, {"position", {0.1, 0.2, 0.3}}, {"components", {{{"type", "BoltCycle"}}}}}}}}}}});
    t.frames(5);
    EXPECT_EQ(t.object("Model/Bolt").transform().localPosition(), eng::Vec3(0.1f, 0.2f, 0.3f));
    for (const auto& line : log.lines()) {
        EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
    }
}

TEST(BoltCycleFaultTest, ACurvePointOutsideTheReadinessRangeIsRefusedAtLoad)
{
    testing_support::TestEngine t;
    for (const char* field : {"backBy", "forwardFrom"}) {
        SCOPED_TRACE(field);
        EXPECT_THROW(t.load({{"objects", {{{"name", "Bolt"}, {"components", {{{"type", "BoltCycle"}, {field, 1.5}}}}}}}}),
                     eng::SceneError);
    }
}

} // namespace
} // namespace mission_test
