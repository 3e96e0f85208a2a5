/*
 * Plays whole missions up to their result screen: a test brings about the deciding event, by
 * direct damage, an aimed shot or simply letting time pass, and then checks the screens and
 * counters. A mission's target is either a CharacterDamage or a CiviliansController marked as
 * scripted, so targets() and person(true) have to be read together to cover both kinds. Result
 * screens come some time after the event, hence the runs between the two. Where a bullet camera
 * flies, the kill itself also waits for the landing, and snipe is followed by untilBulletLands.
 */
#include <string>
#include <vector>

#include "game/player/FPSPlayer.h"
#include "game/targets/AI.h"
#include "game/targets/CharacterDamage.h"
#include "game/targets/CiviliansController.h"
#include "platform/waypoint_kit.h"
#include "tests/game/mission/MissionFlowFixture.h"
#include "tests/game/player/MissionMarksman.h"

namespace mission_test {
namespace {

using sniper::CharacterDamage;
using sniper::CiviliansController;
using sniper::Constants;

// The criminal missions of the shipped scene, played from their briefing's OK.
class CriminalMissionsTest : public MissionFlowFixture {
protected:
    void SetUp() override
    {
        MissionFlowFixture::SetUp();
        t.constants().constSelectedGunType = sniper::GunType::Sniper;
        t.constants().constSelectedGunNumber = 0;
    }

    // Searched afresh at each call, because the list changes during a mission: a killed target
    // drops out and the next one to spawn appears.
    std::vector<CharacterDamage*> targets() { return t.scene().findComponents<CharacterDamage>(); }
    std::vector<CiviliansController*> people() { return t.scene().findComponents<CiviliansController>(); }
    // The first person with the given `scripted` flag, and with the name if one is given; an empty
    // name accepts anyone. Null when nobody fits, which callers test for.
    CiviliansController* person(bool scripted, const std::string& name = "")
    {
        for (auto* p : people()) {
            if (p->scriptedTarget == scripted && (name.empty() || p->gameObject().name() == name)) {
                return p;
            }
        }
        return nullptr;
    }
    eng::Vec3 playerAt() { return t.object("FPS Player").transform().position(); }
    eng::Vec3 headOf(const eng::GameObject& who) { return who.findChild("Pose/Head")->transform().position(); }
    bool showing(const std::string& screen) { return t.object(screen).activeInHierarchy(); }
    // A kill from no gun (as an explosion's): it counts all the same.
    void kill(CharacterDamage& target) { target.ApplyDamage(1000.0f, {0, 0, 1}, playerAt(), nullptr, false); }

    // Zooms, settles the scope on `point` and fires once.
    void snipe(const eng::Vec3& point)
    {
        player.button("ZoomButton").press();
        player.holdAim(point, 40);
        player.pressFire();
        player.button("ZoomButton").release();
    }

    // Runs until the bullet of the bullet camera has landed, or `seconds` have gone.
    void untilBulletLands(float seconds)
    {
        // Two waits, each with its own limit: first for a bullet to appear, then for it to be
        // gone. With 6 seconds that is up to 360 frames each. If none ever appears, the second
        // loop ends at once and nothing is reported, so the caller's own checks must tell.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && player.gun().bullet.get() == nullptr; ++i) {
            t.frames(1);
        }
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && player.gun().bullet.get() != nullptr; ++i) {
            t.frames(1);
        }
    }

    testing_support::MissionMarksman player{t};
};

class CriminalMissionPlaces : public CriminalMissionsTest, public ::testing::WithParamInterface<int> {};

// From the start a player finds the target at a sniping distance, with people about.
TEST_P(CriminalMissionPlaces, TheTargetStandsAtASnipingDistanceAmongWalkingCivilians)
{
    const int level = GetParam();
    startMission(level);
    play(3.0f);
    std::vector<eng::Vec3> spots;
    for (auto* target : targets()) {
        spots.push_back(target->transform().position());
    }
    if (auto* scripted = person(true)) {
        spots.push_back(scripted->transform().position());
        EXPECT_TRUE(t.scene().find("WomanA")) << "the hostage stands with him";
    }
    // An assertion that stops the test, since spots[0] is read next. In mission 5 the one entry is
    // the scripted criminal, elsewhere it may come from targets().
    ASSERT_EQ(spots.size(), 1u) << "one target at a time";
    const float distance = glm::length(spots[0] - playerAt());
    EXPECT_GE(distance, 60.0f);
    EXPECT_LE(distance, 200.0f);

    int walking = 0;
    int callers = 0;
    for (auto* p : people()) {
        const auto* path = p->getComponent<eng::PathFollower>();
        walking += path && path->walking() ? 1 : 0;
        callers += p->callEnemy ? 1 : 0;
    }
    // Compares two truths, so it checks both ways: mission 5 must have nobody walking and every
    // other level at least one walker. The line below does the same for callers, who belong to
    // missions 2, 3 and 4 alone.
    EXPECT_EQ(walking > 0, level != 5);
    EXPECT_EQ(callers > 0, level == 2 || level == 3 || level == 4);
}

// Levels 7 and 8 are left out because their targets are animals.
INSTANTIATE_TEST_SUITE_P(Missions, CriminalMissionPlaces, ::testing::Values(1, 2, 3, 4, 5, 6, 10));

TEST_F(CriminalMissionsTest, MissionFourSpawnsItsFourTargetsOneAtATimeAndCompletesOnTheFourth)
{
    startMission(4);
    play(1.0f);
    std::vector<eng::Vec3> places;
    for (int kills = 0; kills < 4; ++kills) {
        auto alive = targets();
        ASSERT_EQ(alive.size(), 1u) << "after " << kills << " kills";
        // The place is noted before the kill, as the target leaves the scene's list with it.
        places.push_back(alive[0]->transform().position());
        kill(*alive[0]);
        t.frames(1);
        // After the first three kills a successor must be there one frame later; after the fourth
        // (`kills` is 3) the list must be empty.
        EXPECT_EQ(targets().size(), kills < 3 ? 1u : 0u) << "the next one comes in the next frame";
        t.runFor(0.5f);
    }
    // Compares each place with the one before it, so a spawn point may be used again later but not
    // twice running.
    for (std::size_t i = 1; i < places.size(); ++i) {
        EXPECT_GT(glm::length(places[i] - places[i - 1]), 5.0f) << "each at its own spawn point";
    }
    t.runFor(4.5f);
    EXPECT_TRUE(showing(screens::kCompleted));
    EXPECT_FALSE(showing(screens::kFailed));
}

TEST_F(CriminalMissionsTest, MissionTwoFailsOnTheLastKillWithoutEnoughHeadShots)
{
    startMission(2);
    play(1.0f);
    for (int kills = 0; kills < 2; ++kills) {
        ASSERT_EQ(targets().size(), 1u);
        kill(*targets()[0]);
        t.runFor(0.5f);
    }
    // With the half second from the loop, 3 s have passed since the second and last kill.
    t.runFor(2.5f);
    EXPECT_TRUE(showing(screens::kFailed));
    EXPECT_TRUE(showing(screens::kMissedHeadShot));
    EXPECT_FALSE(showing(screens::kCompleted));
}

TEST_F(CriminalMissionsTest, ACallerInMissionThreeFailsItTwentySecondsIn)
{
    startMission(3);
    play(19.0f);
    EXPECT_FALSE(showing(screens::kFailed));
    t.runFor(3.5f); // the call ends at 20 s, the failure screen follows 2 s later
    EXPECT_TRUE(showing(screens::kFailed));
}

TEST_F(CriminalMissionsTest, TheFinalHeadShotBeforeTheCallEndsWinsMissionThree)
{
    startMission(3);
    play(2.0f);
    ASSERT_EQ(targets().size(), 1u);
    snipe(headOf(targets()[0]->gameObject()));
    untilBulletLands(6.0f);
    EXPECT_EQ(t.constants().headShotCounter, 1);
    EXPECT_EQ(t.constants().killCounter, 1);
    // Runs on until the engine's clock reads about 26 s: at 10 s, for example, another 16. By then
    // a finished call would have shown its failure screen, so the win must have headed it off.
    t.runFor(25.0f - static_cast<float>(t.engine().time().time) + 1.0f);
    EXPECT_TRUE(showing(screens::kCompleted));
    EXPECT_FALSE(showing(screens::kFailed));
}

TEST_F(CriminalMissionsTest, TheSoldierOfMissionOneReachingHisCarFailsIt)
{
    startMission(1);
    play(0.5f);
    auto& health = *t.object("FPS Player").getComponent<sniper::FPSPlayer>();
    health.hitPoints = health.maximumHitPoints = 1e6f; // so only the car can end it
    // Aimed steeply upwards, so the shot raises the alarm without hitting the soldier.
    player.holdAim(playerAt() + eng::Vec3(0, 30, 10), 5);
    player.pressFire(); // a shot into the sky sets him going
    ASSERT_EQ(targets().size(), 1u);
    eng::GameObject& soldier = targets()[0]->gameObject();
    const eng::Vec3 car = t.object("Missions/Mission1/Car").transform().position();
    const float before = glm::length(soldier.transform().position() - car);
    t.runFor(15.0f);
    EXPECT_TRUE(soldier.getComponent<sniper::AI>()->follow);
    // The smaller bound applies: starting 50 away he must come within 4, and starting 3 away he
    // must still have come closer than 3.
    EXPECT_LT(glm::length(soldier.transform().position() - car), std::min(before, 4.0f));
    EXPECT_TRUE(t.constants().GameFailed);
    EXPECT_FALSE(t.constants().timeUp) << "the car failed it, not the clock";
}

TEST_F(CriminalMissionsTest, KillingTheHostageFailsMissionFive)
{
    startMission(5);
    play(1.0f);
    eng::GameObject& hostage = t.object("Missions/Mission5/WomanA");
    snipe(hostage.transform().position() + eng::Vec3(0, 1.1f, 0));
    t.runFor(3.0f);
    EXPECT_TRUE(hostage.getComponent<CiviliansController>()->dead());
    EXPECT_TRUE(showing(screens::kFailed));
    EXPECT_FALSE(showing(screens::kCompleted));
}

TEST_F(CriminalMissionsTest, AHeadShotOnTheCriminalCompletesMissionFiveThroughTheBulletCamera)
{
    startMission(5);
    play(1.0f);
    CiviliansController* criminal = person(true);
    ASSERT_TRUE(criminal);
    snipe(headOf(criminal->gameObject()));
    // Checked straight after firing, before any further frames: the bullet exists and the criminal
    // still stands, so his death belongs to the landing and not to the trigger.
    EXPECT_NE(player.gun().bullet.get(), nullptr) << "the bullet camera flies";
    EXPECT_FALSE(criminal->dead()) << "he falls when the bullet lands";
    untilBulletLands(6.0f);
    EXPECT_TRUE(criminal->dead());
    t.runFor(4.5f);
    EXPECT_TRUE(showing(screens::kCompleted));
    EXPECT_FALSE(showing(screens::kFailed));
    // She stands beside him, so this shows that the shot took him and spared her.
    EXPECT_FALSE(t.object("Missions/Mission5/WomanA").getComponent<CiviliansController>()->dead());
}

TEST_F(CriminalMissionsTest, ATargetThatHasNoticedThePlayerShootsAndCanKillHim)
{
    startMission(4);
    play(1.0f);
    ASSERT_EQ(targets().size(), 1u);
    eng::GameObject& gunman = targets()[0]->gameObject();
    // The player walks up close, in the open, and gives himself away with a shot.
    const eng::Vec3 near = gunman.transform().position() + eng::Vec3(0, 1, -15);
    t.object("FPS Player").transform().setPosition(near);
    player.holdAim(near + eng::Vec3(0, 30, 5), 5);
    player.pressFire();
    auto& health = *t.object("FPS Player").getComponent<sniper::FPSPlayer>();
    // Waits up to 50 s of frames but stops as soon as the player's health is gone, so the failure
    // screen is timed from his death.
    for (int i = 0; i < 50 * 60 && health.hitPoints > 0.0f; ++i) {
        t.frames(1);
    }
    EXPECT_TRUE(gunman.getComponent<sniper::AI>()->noticed());
    EXPECT_LE(health.hitPoints, 0.0f);
    t.runFor(2.5f);
    EXPECT_TRUE(showing(screens::kFailed));
}

// A civilian is no kit character: shot while the last target lives, he gets
// no bullet camera and counts as no kill, and the mission fails.
TEST_F(CriminalMissionsTest, ShootingACivilianBeforeTheLastTargetFailsWithoutABulletCameraOrAKill)
{
    startMission(6);
    play(1.0f);
    // Searches upwards through the parents too: a CharacterDamage anywhere above a civilian would
    // make him count as a target.
    for (auto* p : people()) {
        EXPECT_EQ(p->gameObject().getComponentInParent<CharacterDamage>(), nullptr) << p->gameObject().path();
    }
    // The first walker in clear sight of the start.
    CiviliansController* walker = nullptr;
    // Sight is tested from the camera, not from the player's feet.
    const eng::Vec3 eye = player.camera().transform().position();
    for (auto* p : people()) {
        const eng::Vec3 chest = p->transform().position() + eng::Vec3(0, 1.1f, 0);
        const auto hit = t.engine().subsystem<eng::PhysicsWorld>()->raycast(eye, glm::normalize(chest - eye), 500.0f);
        // The ray must meet this person before anything else, so those behind walls or other
        // people are rejected. The first match is kept while the loop runs on.
        if (!walker && hit && &hit->collider->gameObject() == &p->gameObject()) {
            walker = p;
        }
    }
    ASSERT_TRUE(walker) << "no civilian in sight";
    snipe(walker->transform().position() + eng::Vec3(0, 1.1f, 0));
    // He is dead at once, unlike the criminal of mission 5, who falls when his bullet lands. No
    // frames are run before the next check either, so a bullet camera could not have come and gone
    // unseen.
    EXPECT_TRUE(walker->dead());
    EXPECT_EQ(player.gun().bullet.get(), nullptr);
    EXPECT_EQ(t.constants().killCounter, 0);
    t.runFor(2.5f);
    EXPECT_TRUE(showing(screens::kFailed));
}

} // namespace
} // namespace mission_test
