/*
 * Drives the sniper gun through running missions and checks what the screen and the gun's
 * ammunition answer. The mission tests share one pattern: startPlaying brings a level up, a finder
 * helper picks a tree, an animal or a soldier, and `player` is steered onto it before the trigger
 * is pressed. The helpers, the player and the checks all act on the same game `t` inherited from
 * the fixture, so the order of calls within a test matters. HitMarkerTest stands apart: it builds
 * a small scene of its own for each shot.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/player/FPSPlayer.h"
#include "game/targets/AnimalAiCollider.h"
#include "game/targets/AnimalDamage.h"
#include "game/targets/CharacterDamage.h"
#include "game/weapons/BulletMover.h"
#include "platform/engine/input/InputDevices.h"
#include "tests/game/mission/MissionFlowFixture.h"
#include "tests/game/player/MissionMarksman.h"
#include "tests/game/player/ShotFixture.h"

namespace mission_test {
namespace {

using sniper::Constants;

// What the mission scene tells a player about a shot before and after it:
// the reticle, the on-target cue, the hit markers and the head-shot count.
class ShotFeedbackTest : public MissionFlowFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first; the gun choice is then written before any test calls
        // startMission.
        MissionFlowFixture::SetUp();
        t.constants().constSelectedGunType = sniper::GunType::Sniper;
        t.constants().constSelectedGunNumber = 0;
    }

    void startPlaying(int level)
    {
        startMission(level);
        play(0.5f);
    }

    eng::GameObject* crosshair()
    {
        // Returns a plain pointer that may be null, which is why the first test asserts it;
        // crosshairColour relies on it being set.
        return t.object("FPS Player").getComponent<sniper::FPSPlayer>()->CrosshairGuiObjInstance.get();
    }
    eng::Color crosshairColour() { return crosshair()->getComponentInChildren<eng::Image>(true)->color; }
    bool shown(const std::string& path) { return t.object(path).activeInHierarchy(); }

    // The first living animal of a hunt, and where a shot at its body lands.
    eng::GameObject& firstAnimal(int level)
    {
        // Looks at the direct children of the mission's own node, so level 7 searches
        // Missions/Mission7. Children without an AnimalAiCollider and animals already dead are
        // passed over.
        for (const auto& animal : t.object("Missions/Mission" + std::to_string(level)).children()) {
            const auto* ai = animal->getComponent<sniper::AnimalAiCollider>();
            if (ai && !ai->animalDie) {
                return *animal;
            }
        }
        throw std::runtime_error("no living animal");
    }
    eng::Vec3 bodyOf(const eng::GameObject& animal)
    {
        // Takes the first active part tagged "Animal" and aims at the middle of its collider. With
        // no such part the animal's own position serves instead.
        for (const auto& part : animal.children()) {
            if (part->compareTag("Animal") && part->activeInHierarchy()) {
                return part->getComponent<eng::Collider>()->bounds().center;
            }
        }
        return animal.transform().position();
    }
    // Throws rather than returning null, so a scene without soldiers fails the test at its cause.
    sniper::CharacterDamage& soldier()
    {
        auto all = t.scene().findComponents<sniper::CharacterDamage>();
        if (all.empty()) {
            throw std::runtime_error("no soldier");
        }
        return *all.front();
    }
    eng::Vec3 headOf(const eng::GameObject& who)
    {
        return who.findChild("Pose/Head")->getComponent<eng::Collider>()->bounds().center;
    }
    eng::Vec3 bodyOf(const sniper::CharacterDamage& who)
    {
        return who.gameObject().child("Body")->getComponent<eng::Collider>()->bounds().center;
    }

    // The trunk of the tree nearest the player, half way up.
    eng::GameObject& nearestTree()
    {
        const eng::Vec3 at = t.object("FPS Player").transform().position();
        eng::GameObject* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        // The tag alone does not pick out trees, so the name is tested too: rfind with start 0
        // matches at the beginning only, so "TreeA" passes and "OldTree" does not.
        for (eng::GameObject* tree : t.scene().findAllWithTag("NoHitMark")) {
            const float d = glm::length(tree->transform().position() - at);
            if (tree->name().rfind("Tree", 0) == 0 && d < bestDistance) {
                best = tree;
                bestDistance = d;
            }
        }
        if (!best) {
            throw std::runtime_error("no tree");
        }
        return *best;
    }

    // Built from `t`, which exists by then because the base class is constructed before this
    // member.
    testing_support::MissionMarksman player{t};
};

TEST_F(ShotFeedbackTest, TheCrosshairGivesWayToTheScopeAndComesBackAfterIt)
{
    startPlaying(2);
    ASSERT_TRUE(crosshair() && crosshair()->activeSelf());
    player.button("ZoomButton").press();
    player.holdAim(headOf(soldier().gameObject()), 30);
    ASSERT_TRUE(shown("PlayerCanvas/ZoomImage"));
    EXPECT_FALSE(crosshair()->activeSelf()) << "the crosshair hides the target in the scope";

    player.button("ZoomButton").release();
    // The release needs frames to run before the scene can react to it, so the checks wait for
    // two.
    t.frames(2);
    EXPECT_FALSE(shown("PlayerCanvas/ZoomImage"));
    EXPECT_TRUE(crosshair()->activeSelf());
}

// The cue is seen changing in both directions: from tree to deer without the scope it must come
// on, and from deer back to tree in the scope it must go off. Neither result can then be just the
// state the cue started in.
TEST_F(ShotFeedbackTest, TheOnTargetCueIsTheShotsOwnRay)
{
    startPlaying(7);
    eng::GameObject& tree = nearestTree();
    player.holdAim(tree.transform().position() + eng::Vec3(0.0f, 1.0f, 0.0f));
    ASSERT_TRUE(player.gun().hit1.collider);
    // Compares addresses, so the ray must have met this very tree and not another one. The
    // collider is asserted first because it is dereferenced here.
    ASSERT_EQ(&player.gun().hit1.collider->gameObject(), &tree) << "the aim ray meets the tree";
    EXPECT_FALSE(player.gun().onTarget()) << "a tree stops the shot: nothing to promise";
    EXPECT_EQ(crosshairColour(), eng::Color::white());

    eng::GameObject& deer = firstAnimal(7);
    player.holdAim(bodyOf(deer));
    EXPECT_TRUE(player.gun().onTarget()) << "the deer's body is what the shot would hit";
    EXPECT_EQ(crosshairColour(), eng::Color::red());

    // Through the scope the same cue is its red centre dot.
    player.button("ZoomButton").press();
    player.holdAim(bodyOf(deer), 30);
    EXPECT_TRUE(shown("PlayerCanvas/ZoomImage/OnTargetDot"));
    player.holdAim(tree.transform().position() + eng::Vec3(0.0f, 1.0f, 0.0f));
    EXPECT_FALSE(shown("PlayerCanvas/ZoomImage/OnTargetDot"));
}

TEST_F(ShotFeedbackTest, AHitThatDoesNotKillShowsItsMarker)
{
    startPlaying(7);
    eng::GameObject& deer = firstAnimal(7);
    auto& life = *deer.getComponent<sniper::AnimalDamage>();
    // One hit takes 2, as checked below: a life of 3 would be left at 1, but a life of 2 would end
    // at 0 and the shot would no longer be one that is survived.
    ASSERT_GT(life.animalLife, 2.0f) << "the deer must live through one hit";
    EXPECT_FALSE(shown("PlayerCanvas/HitMarker/Body"));
    const float before = life.animalLife;
    player.button("ZoomButton").press();
    player.holdAim(bodyOf(deer), 30);
    player.pressFire();
    EXPECT_FLOAT_EQ(life.animalLife, before - 2.0f);
    EXPECT_FALSE(deer.getComponent<sniper::AnimalAiCollider>()->animalDie);
    EXPECT_TRUE(shown("PlayerCanvas/HitMarker/Body"));
    EXPECT_FALSE(shown("PlayerCanvas/HitMarker/Head"));
    t.runFor(0.5f);
    EXPECT_FALSE(shown("PlayerCanvas/HitMarker/Body")) << "the marker is a flash, not a lasting mark";
}

// Which marker a shot raises, on a target that lives through it.
TEST(HitMarkerTest, ABodyAHeadAndAMissEachShowWhatTheyAre)
{
    struct Case {
        const char* what;
        eng::Vec3 aimOffset; // from the target's body
        bool body, head;
    };
    // Both markers start inactive, so whichever is active after the shot was raised by it. The
    // component finds them by the paths given here, which must match the children's names.
    const nlohmann::json marker = {
        {"name", "HitMarker"},
        {"components", {{{"type", "HitMarker"}, {"bodyMarker", "HitMarker/Body"}, {"headMarker", "HitMarker/Head"}}}},
        {"children", {{{"name", "Body"}, {"active", false}}, {{"name", "Head"}, {"active", false}}}}};
    // Offsets from the body's middle choose the outcome: none hits the body, 0.85 up reaches the
    // head, and 3 to the side passes the target altogether.
    for (const Case& c : {Case{"a body hit", {0, 0, 0}, true, false}, Case{"a head hit", {0, 0.85f, 0}, false, true},
                          Case{"a miss", {3, 0, 0}, false, false}}) {
        // A new fixture for each case, so a marker raised by one shot cannot still be showing for
        // the next.
        shot_test::ShotFixture f(nlohmann::json::object(), nlohmann::json::array({marker}));
        f.shootAt(f.body() + c.aimOffset);
        EXPECT_EQ(f.t.object("HitMarker/Body").activeSelf(), c.body) << c.what;
        EXPECT_EQ(f.t.object("HitMarker/Head").activeSelf(), c.head) << c.what;
        EXPECT_GT(f.target().hitPoints, 0.0f) << c.what;
    }
}

TEST_F(ShotFeedbackTest, AClickShorterThanAFrameFiresOnce)
{
    startPlaying(8);
    player.holdAim(bodyOf(firstAnimal(8)));
    sniper::WeaponBehavior& gun = player.gun();
    const int before = gun.bulletsLeft;
    eng::InputDevices mouse;
    // Press and release both come before the single publish, so the game receives them within one
    // frame's input. The click must count although the button is already up by then.
    mouse.setMouseButton(eng::MouseButton::Left, true);
    mouse.setMouseButton(eng::MouseButton::Left, false);
    mouse.publish(t.engine().input(), 1.0f / 60.0f);
    t.frames(3);
    EXPECT_EQ(gun.bulletsLeft, before - 1);
    // Two more seconds show that the gun does not go on firing: with 5 bullets before, the count
    // must read 4 both times.
    t.runFor(2.0f);
    EXPECT_EQ(gun.bulletsLeft, before - 1) << "one click, one shot";
}

TEST_F(ShotFeedbackTest, TheBulletCameraHoldsThePlayersFireAndScope)
{
    startPlaying(1);
    sniper::CharacterDamage& target = soldier();
    player.button("ZoomButton").press();
    player.holdAim(bodyOf(target), 40);
    player.pressFire();
    // Let go here so that the press further down is a fresh one, made while the bullet is in
    // flight.
    player.button("ZoomButton").release();
    ASSERT_GT(sniper::BulletMover::inScene(), 0) << "the last target's hit rides the bullet camera";
    const int before = player.gun().bulletsLeft;

    t.runFor(1.5f); // past the fire rate's wait
    // Asserted again because the wait could outlast the flight. Only with a bullet still in the
    // scene does the refused shot below say something about the bullet camera.
    ASSERT_GT(sniper::BulletMover::inScene(), 0);
    player.pressFire();
    player.button("ZoomButton").press();
    t.runFor(0.5f);
    EXPECT_EQ(player.gun().bulletsLeft, before) << "no shot leaves during the bullet camera";
    EXPECT_FALSE(shown("PlayerCanvas/ZoomImage"));
    player.button("ZoomButton").release();
}

} // namespace
} // namespace mission_test
