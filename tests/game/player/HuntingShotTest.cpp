#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/player/InputControl.h"
#include "game/state/Constants.h"
#include "game/state/EventManager.h"
#include "game/targets/AnimalAiCollider.h"
#include "game/targets/AnimalDamage.h"
#include "tests/game/player/MissionMarksman.h"

namespace {

using sniper::Constants;
using sniper::EventManager;

// Mission 8 as a player plays it: past the objective screen, the rifle of
// the shop raised, the scope on, and the animals shot one after another.
class HuntingShotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        t.constants().level = 8;
        t.constants().constSelectedGunType = sniper::GunType::Sniper;
        t.constants().constSelectedGunNumber = 0;
        EventManager::GameCompleted.subscribe<&HuntingShotTest::completed>(this);
        t.engine().loadSceneNow("GamePlay");
        t.runFor(1.0f);
        t.engine().setTimeScale(1.0f); // as the objective screen's OK does
        t.runFor(0.5f);
    }
    void TearDown() override
    {
        EventManager::GameCompleted.unsubscribe<&HuntingShotTest::completed>(this);
    }
    void completed() { ++completions; }

    // Where a shot at this animal's body lands.
    eng::Vec3 bodyOf(const eng::GameObject& animal)
    {
        for (const auto& part : animal.children()) {
            if (part->compareTag("Animal") && part->activeInHierarchy()) {
                if (auto* c = part->getComponent<eng::Collider>()) {
                    return c->bounds().center;
                }
            }
        }
        return animal.transform().position();
    }

    testing_support::TestEngine t{std::string(SNIPER_SOURCE_DIR) + "/scenes", 1234, true};
    testing_support::MissionMarksman player{t};
    int completions = 0;
};

TEST_F(HuntingShotTest, ScopedBodyHitsKillTheHuntAndTheAmmunitionRunsDownAsTheHudSays)
{
    auto& ammoText = *t.object("PlayerCanvas/AmmoText").getComponent<eng::Text>();
    EXPECT_EQ(player.gun().gameObject().name(), "Sniper0");
    EXPECT_EQ(ammoText.text, "5/5");

    eng::GameObject& group = t.object("Missions/Mission8");
    eng::GameObject& lion = *group.children().front();
    auto& lionLife = *lion.getComponent<sniper::AnimalDamage>();
    const float lifeBefore = lionLife.animalLife;

    player.button("ZoomButton").press();
    player.holdAim(bodyOf(lion), 30);
    EXPECT_TRUE(t.object("FPS Player").getComponent<sniper::FPSPlayer>()->zoomed);
    EXPECT_TRUE(t.object("PlayerCanvas/ZoomImage").activeSelf());
    EXPECT_FALSE(player.gun().gameObject().child("Mesh")->activeSelf());
    EXPECT_TRUE(t.object("PlayerCanvas/ZoomSlider").activeSelf());

    player.pressFire();
    EXPECT_FLOAT_EQ(lionLife.animalLife, lifeBefore - 2.0f);
    EXPECT_EQ(ammoText.text, "4/5");

    const std::int32_t coinsBefore = t.engine().settings().getInt(t.constants().totalCoins);
    int shots = 1;
    std::set<std::string> texts;
    // Every animal of the group, the last one completing the hunt: the
    // sniper's clip, then its reserve (a sidearm after a gun change if they ran out).
    for (int guard = 0; guard < 4000 && completions == 0; ++guard) {
        eng::GameObject* target = nullptr;
        for (const auto& animal : group.children()) {
            const auto* ai = animal->getComponent<sniper::AnimalAiCollider>();
            if (ai && !ai->animalDie) {
                target = animal.get();
                break;
            }
        }
        ASSERT_TRUE(target) << "every animal is down but the hunt is not complete";
        player.aimAt(bodyOf(*target));
        sniper::WeaponBehavior& gun = player.gun();
        if (gun.bulletsLeft == 0 && gun.ammo == 0 && !gun.reloading()) {
            player.button("GunChangeButton").press();
            t.frames(1);
            player.button("GunChangeButton").release();
            continue;
        }
        // A reload closes the scope; the player opens it again.
        if (!t.object("FPS Player").getComponent<sniper::InputControl>()->zoomHold && !gun.reloading()) {
            player.button("ZoomButton").release();
            player.button("ZoomButton").press();
            player.holdAim(bodyOf(*target), 15);
        }
        const int before = gun.bulletsLeft;
        player.button("FireButton").press();
        player.aimAt(bodyOf(*target));
        player.button("FireButton").release();
        shots += gun.bulletsLeft < before ? 1 : 0;
        texts.insert(ammoText.text);
    }
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t.constants().killCounter, 4);
    // The sniper's clip ran dry with the reserve untouched, and the reload moved the reserve in.
    EXPECT_TRUE(texts.count("0/5")) << "the clip was never empty";
    EXPECT_TRUE(texts.count("4/0")) << "the reserve never went into the clip";
    // The hunt's four kill rewards: 100 + 90 + 120 + 80.
    EXPECT_EQ(t.engine().settings().getInt(t.constants().totalCoins) - coinsBefore, 390);
    // One body hit for every 2 of life (4, 2, 4 and 2), and the odd miss: the rifle's ten rounds hold them.
    EXPECT_LE(shots, 10);
    EXPECT_EQ(player.gun().gameObject().name(), "Sniper0");
}

} // namespace

namespace {

// The player's pain and death as the mission scene shows them.
TEST(PlayerPainShownTest, AHitFlashesRedAndDeathFadesAndTiltsTheView)
{
    testing_support::TestEngine t{std::string(SNIPER_SOURCE_DIR) + "/scenes", 1234, true};
    t.constants().level = 8;
    t.engine().loadSceneNow("GamePlay");
    t.runFor(1.0f);
    t.engine().setTimeScale(1.0f);
    auto& player = *t.object("FPS Player").getComponent<sniper::FPSPlayer>();
    auto& flash = *t.object("PlayerCanvas/PainFlash").getComponent<eng::Image>();
    auto& fade = *t.object("PlayerCanvas/DeathFade").getComponent<eng::Image>();
    EXPECT_FLOAT_EQ(flash.color.a, 0.0f);

    player.ApplyDamage(4.0f);
    t.frames(1);
    EXPECT_GT(flash.color.a, 0.3f);
    t.runFor(1.0f);
    EXPECT_FLOAT_EQ(flash.color.a, 0.0f) << "the flash fades";
    EXPECT_GE(player.painSoundsPlayed(), 1);

    player.ApplyDamage(200.0f);
    t.runFor(2.5f);
    EXPECT_FLOAT_EQ(fade.color.a, 1.0f);
    const float roll = t.object("FPS Player/Camera Root/Main Camera").transform().localEulerAngles().z;
    EXPECT_NEAR(roll, player.deathTiltAngle, 3.0f);
}

} // namespace
