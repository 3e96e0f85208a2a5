/*
 * Checks the props that act on the player: the positional sound player, the health pickup and the
 * crushing volume. Each test assembles a scene from the JSON helpers, loads it, then sends a
 * message, calls a trigger handler or moves the player, and reads back health, leftover objects
 * and logged lines. Sounds are observed through the "TempAudio" objects that the sound player
 * makes, so scenes that expect a sound include soundPlayer(). The sound player is reached through
 * one static instance pointer, which follows the scene that is loaded.
 */
#include "game/player/ElevatorCrushCollider.h"
#include "game/player/FPSPlayer.h"
#include "game/props/HealthPickup.h"
#include "game/props/PlayAudioAtPos.h"
#include "tests/game/player/PropsFixture.h"

namespace props_test {
namespace {

using sniper::FPSPlayer;

json soundPlayer() { return object("SoundManager", {0, 0, 0}, {component("PlayAudioAtPos")}); }

// The default extra carries the "Player" tag; passing an empty object makes an untagged player.
// The body is kinematic, so gravity doesn't move it and it stays where a test puts it.
json player(float hitPoints, json extra = {{"tag", "Player"}})
{
    return object("Player", {0, 1, 0},
                  {component("CapsuleCollider"), component("Rigidbody", {{"isKinematic", true}}),
                   component("FPSPlayer", {{"hitPoints", hitPoints}, {"maximumHitPoints", 100}})},
                  std::move(extra));
}

class PlayerPropsTest : public PropsTest {
protected:
    FPSPlayer& fpsPlayer() { return get<FPSPlayer>("Player"); }
    // The message's argument is the object that used the pickup, and its FPSPlayer is the one to
    // be healed.
    void use(const std::string& pickup) { t.object(pickup).sendMessage("PickUpItem", &t.object("Player")); }
};

TEST_F(PlayerPropsTest, PlayClipAtPlaysFromATemporaryObjectForTheClipsLength)
{
    t.load(scene({soundPlayer()}));
    // No frame has run yet, so the instance must be set by loading alone.
    ASSERT_EQ(sniper::PlayAudioAtPos::instance, &get<sniper::PlayAudioAtPos>("SoundManager"));
    // After clip and position come volume, spatial blend and pitch, as the checks below read them
    // back.
    eng::AudioSource* source = sniper::PlayAudioAtPos::instance->PlayClipAt(tones[2], {3, 4, 5}, 0.6f, 0.8f, 2.0f);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->gameObject().name(), "TempAudio");
    EXPECT_EQ(source->transform().position(), eng::Vec3(3, 4, 5));
    EXPECT_EQ(source->clip, tones[2]);
    EXPECT_FLOAT_EQ(source->volume, 0.6f);
    EXPECT_FLOAT_EQ(source->spatialBlend, 0.8f);
    EXPECT_FLOAT_EQ(source->pitch, 2.0f);
    EXPECT_TRUE(source->isPlaying());
    // The clip's length decides, not how fast the pitch plays it.
    t.runFor(0.45f);
    // At pitch 2 the sound is over in half the clip's length. The object must still be here at
    // 0.45 s and gone by 0.55 s.
    EXPECT_EQ(named("TempAudio").size(), 1u);
    t.runFor(0.1f);
    EXPECT_TRUE(named("TempAudio").empty());
}

TEST_F(PlayerPropsTest, TheLastRegisteredPlayerIsTheInstanceAndARemovedOneIsForgotten)
{
    t.load(scene({soundPlayer(), object("Second", {0, 0, 0}, {component("PlayAudioAtPos")})}));
    EXPECT_EQ(sniper::PlayAudioAtPos::instance, &get<sniper::PlayAudioAtPos>("Second"));
    t.scene().destroy(t.object("Second"));
    t.frames(1);
    // The pointer becomes null and does not fall back to "SoundManager", although that one is
    // still in the scene.
    EXPECT_EQ(sniper::PlayAudioAtPos::instance, nullptr);
}

TEST_F(PlayerPropsTest, PickupHealsBelowFullHealthAndPlaysItsSoundWhereItLies)
{
    // No amount is given, so the default applies. 90 plus the default 25 would be 115, and the
    // maximum of 100 holds it.
    t.load(scene({soundPlayer(), player(90),
                  object("Kit", {2, 0, 0}, {component("HealthPickup", {{"pickupSound", "tone0"}, {"fullSound", "tone1"}})},
                         {{"tag", "Usable"}})}));
    t.frames(1);
    use("Kit");
    EXPECT_FLOAT_EQ(fpsPlayer().hitPoints, 100.0f);
    const auto temp = named("TempAudio");
    ASSERT_EQ(temp.size(), 1u);
    auto* sound = temp[0]->getComponent<eng::AudioSource>();
    EXPECT_EQ(sound->clip, tones[0]);
    // The sound sits at the kit's place, not at the player's, and on an object of its own, so it
    // doesn't depend on the kit that is gone a frame later.
    EXPECT_EQ(temp[0]->transform().position(), eng::Vec3(2, 0, 0));
    EXPECT_FLOAT_EQ(sound->volume, 0.75f);
    EXPECT_FLOAT_EQ(sound->spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(sound->pitch, 1.0f);
    t.frames(1);
    EXPECT_TRUE(named("Kit").empty());
}

TEST_F(PlayerPropsTest, PickupAtFullHealthOnlyPlaysItsFullSoundAndStays)
{
    struct Case {
        const char* name;
        json fields;
        std::size_t sounds;
    };
    const std::vector<Case> cases{
        {"with a full sound", {{"fullSound", "tone1"}}, 1},
        {"without one", json::object(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading again for each case starts with no "TempAudio" left over, so the count belongs
        // to this case alone.
        t.load(scene({soundPlayer(), player(100), object("Kit", {2, 0, 0}, {component("HealthPickup", c.fields)})}));
        t.frames(1);
        use("Kit");
        t.frames(1);
        EXPECT_FLOAT_EQ(fpsPlayer().hitPoints, 100.0f);
        EXPECT_EQ(named("Kit").size(), 1u);
        const auto temp = named("TempAudio");
        ASSERT_EQ(temp.size(), c.sounds);
        if (c.sounds) {
            EXPECT_EQ(temp[0]->getComponent<eng::AudioSource>()->clip, tones[1]);
        }
    }
    // Neither case may log anything: a kit without a full sound is a valid set-up, not a fault.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PlayerPropsTest, PickupThatStaysHealsEveryUseUntilHealthIsFull)
{
    t.load(scene({soundPlayer(), player(40),
                  object("Kit", {2, 0, 0}, {component("HealthPickup", {{"removeOnUse", false}, {"healthToAdd", 30}})})}));
    t.frames(1);
    // 40 + 30 = 70, then 70 + 30 = 100, and the third use finds full health and adds nothing.
    for (float expected : {70.0f, 100.0f, 100.0f}) {
        use("Kit");
        t.frames(1);
        EXPECT_FLOAT_EQ(fpsPlayer().hitPoints, expected);
    }
    EXPECT_EQ(named("Kit").size(), 1u);
}

TEST_F(PlayerPropsTest, PickupFaultsAreReported)
{
    // No sound player in the scene: the heal still happens.
    t.load(scene({player(50), object("Kit", {2, 0, 0}, {component("HealthPickup", {{"pickupSound", "tone0"}})})}));
    t.frames(1);
    use("Kit");
    EXPECT_FLOAT_EQ(fpsPlayer().hitPoints, 75.0f);
    // Exactly one line is expected, and it must name the object, so that the faulty kit can be
    // found in a scene.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("object 'Kit'"), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find("no PlayAudioAtPos"), std::string::npos) << log.lines()[0].text;
    log.clear();
    // The kit is passed as its own user, an object with no FPSPlayer. No frame runs after the
    // first use, because the used kit would be gone with it.
    t.object("Kit").sendMessage("PickUpItem", &t.object("Kit"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("without an FPSPlayer"), std::string::npos) << log.lines()[0].text;
}

// Has no collider on purpose: the component has to supply its own volume.
json crusher() { return object("Crusher", {0, 0, 0}, {component("ElevatorCrushCollider", {{"squishSnd", "tone3"}})}); }

TEST_F(PlayerPropsTest, CrusherPlacedWithoutAVolumeGetsATriggerBox)
{
    t.load(scene({crusher()}));
    // Found straight after loading, without a frame, so the box exists before the first step can
    // look for overlaps.
    auto* box = t.object("Crusher").getComponent<eng::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
}

TEST_F(PlayerPropsTest, CrusherKillsOnlyATaggedPlayerWithItsOwnFPSPlayerAndOnlyOnce)
{
    json body = object("Body", {0, 0, 0}, {component("BoxCollider")}, {{"tag", "Player"}});
    // Both stand well away from the volume: only the calls below count.
    json rig = player(100);
    // The parent keeps the name "Player" and the tag; its child "Body" has the tag and a collider
    // but no FPSPlayer of its own.
    rig["position"] = {10, 0, 0};
    rig["children"] = {body};
    json stranger = player(100, json::object());
    stranger["name"] = "Stranger";
    stranger["position"] = {20, 0, 0};
    t.load(scene({soundPlayer(), crusher(), rig, stranger}));
    t.frames(3);
    auto& crush = get<sniper::ElevatorCrushCollider>("Crusher");
    auto enter = [&](const std::string& path) {
        // Calls the handler directly with the collider of the named object, so the outcome depends
        // on that object alone and not on the physics step.
        eng::ComponentCalls::triggerEntered(crush, *t.object(path).getComponent<eng::Collider>());
    };
    // Tagged "Player" but its FPSPlayer is on the parent: ignored.
    enter("Player/Body");
    // Has an FPSPlayer but not the tag: ignored.
    enter("Stranger");
    EXPECT_FALSE(crush.fxPlayed);
    EXPECT_FLOAT_EQ(fpsPlayer().hitPoints, 100.0f);
    EXPECT_FLOAT_EQ(get<FPSPlayer>("Stranger").hitPoints, 100.0f);
    EXPECT_TRUE(named("TempAudio").empty());

    enter("Player");
    EXPECT_TRUE(crush.fxPlayed);
    // Health goes from 100 to -1, below the 1 needed to be alive, so this one entry is enough to
    // kill.
    EXPECT_FLOAT_EQ(fpsPlayer().hitPoints, -1.0f);
    EXPECT_TRUE(fpsPlayer().deathStarted());
    const auto temp = named("TempAudio");
    ASSERT_EQ(temp.size(), 1u);
    // The player stands at x = 10 and the crusher at 0, so this tells a sound at the victim from
    // one at the crusher.
    EXPECT_EQ(temp[0]->transform().position(), fpsPlayer().transform().position());
    EXPECT_EQ(temp[0]->getComponent<eng::AudioSource>()->clip, tones[3]);

    // A second entry, even of a revived player, does nothing more.
    fpsPlayer().hitPoints = 100.0f;
    enter("Player");
    EXPECT_FLOAT_EQ(fpsPlayer().hitPoints, 100.0f);
    EXPECT_EQ(named("TempAudio").size(), 1u);
}

TEST_F(PlayerPropsTest, PlayerWalkingIntoTheCrusherIsKilled)
{
    json rig = player(100);
    rig["position"] = {-3, 0, 0};
    t.load(scene({soundPlayer(), crusher(), rig}));
    auto& body = t.object("Player").transform();
    // Steps of 0.1 from x = -3 reach 0 in about 30 frames; the limit of 60 ends the loop if
    // something holds the player back. A frame runs after each step so that physics can notice the
    // overlap on the way in.
    for (int i = 0; i < 60 && body.position().x < 0.0f; ++i) {
        body.translate({0.1f, 0, 0}, eng::Space::World);
        t.frames(1);
    }
    // Extra frames give the trigger event time to arrive before the result is read.
    t.frames(2);
    EXPECT_TRUE(get<sniper::ElevatorCrushCollider>("Crusher").fxPlayed);
    EXPECT_LT(fpsPlayer().hitPoints, 1.0f);
}

} // namespace
} // namespace props_test
