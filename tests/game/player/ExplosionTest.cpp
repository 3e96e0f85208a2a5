/*
 * Checks blasts and the crates and barrels they break. A blast deals its damage and push when it
 * starts, or after its wait time. A prop hit by it only subtracts the damage and bursts at its own
 * next update, leaving debris. A barrel also spawns a blast, which acts a frame later and can set
 * off another barrel, so a chain moves on frame by frame. Templates are registered before the
 * frame in which a prop spawns them.
 */
#include <algorithm>
#include <set>

#include "game/props/crate.h"
#include "game/props/explosionForce.h"
#include "game/props/explosive.h"
#include "tests/game/player/PropsFixture.h"

namespace props_test {
namespace {

using ExplosionTest = PropsTest;

TEST_F(ExplosionTest, NeverPlaysTheClipAtIndexZeroAndParksThePlayedOneThere)
{
    std::set<eng::AudioClipRef> drawn;
    // Fixed seeds make the draws repeatable, and 40 of them are enough for each of the three
    // allowed clips to turn up.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        eng::Random::seed(seed);
        t.load(scene({blast("Boom", {0, 0, 0}, {{"explodeSounds", {"tone0", "tone1", "tone2", "tone3"}}})}));
        t.frames(1);
        auto& boom = get<sniper::explosionForce>("Boom");
        ASSERT_NE(boom.myaudio, nullptr);
        const eng::AudioClipRef played = boom.myaudio->clip;
        EXPECT_NE(played, tones[0]);
        EXPECT_TRUE(boom.myaudio->isPlaying());
        EXPECT_GE(boom.myaudio->pitch, 0.9f);
        EXPECT_LE(boom.myaudio->pitch, 1.0f);
        // The played clip now waits at 0 and the old first clip took its place.
        EXPECT_EQ(boom.explodeSounds[0], played);
        // The sorted copies are equal only if the swap neither lost nor doubled a clip.
        auto sorted = boom.explodeSounds;
        std::sort(sorted.begin(), sorted.end());
        auto all = tones;
        std::sort(all.begin(), all.end());
        EXPECT_EQ(sorted, all);
        drawn.insert(played);
    }
    // Every clip but the first can come, the last one included.
    EXPECT_EQ(drawn, (std::set<eng::AudioClipRef>{tones[1], tones[2], tones[3]}));
}

TEST_F(ExplosionTest, DamageReachesObjectsWithoutBodiesAndTheirAncestors)
{
    // Holder has no collider, so the damage can reach it only by way of its child Part, which sits
    // at the same spot.
    json holder = object("Holder", {0, 3, 0}, {component("TestDamageLog")});
    holder["children"] = {object("Part", {0, 0, 0}, {component("BoxCollider"), component("TestDamageLog")})};
    t.load(scene({blast("Boom", {0, 0, 0}, {{"radius", 5}, {"damage", 40}}),
                  object("Wall", {2, 0, 0}, {component("BoxCollider"), component("TestDamageLog")}),
                  object("Far", {9, 0, 0}, {component("BoxCollider"), component("TestDamageLog")}),
                  object("Ball", {-2, 0, 0},
                         {component("SphereCollider", {{"radius", 0.25}}), component("Rigidbody", {{"useGravity", false}}),
                          component("TestDamageLog")}),
                  holder}));
    t.frames(2);
    // A list of exactly one value also rules out a second hit. Wall at 2 and Part at 3 both get
    // the full 40, so damage does not fall off with distance; Far, at 9, is outside the radius of
    // 5.
    EXPECT_EQ(get<DamageLog>("Wall").received, std::vector<float>{40});
    EXPECT_EQ(get<DamageLog>("Ball").received, std::vector<float>{40});
    EXPECT_EQ(get<DamageLog>("Holder/Part").received, std::vector<float>{40});
    EXPECT_EQ(get<DamageLog>("Holder").received, std::vector<float>{40});
    EXPECT_TRUE(get<DamageLog>("Far").received.empty());
    // The body is thrown away from the blast, and upwards.
    const eng::Vec3 v = get<eng::Rigidbody>("Ball").velocity();
    EXPECT_LT(v.x, -0.1f);
    EXPECT_GT(v.y, 0.0f);
    EXPECT_TRUE(log.lines().empty()) << log.texts().front();
}

TEST_F(ExplosionTest, GoesAfterItsWaitTime)
{
    t.load(scene({blast("Boom", {0, 0, 0}, {{"waitTime", 0.5}})}));
    // 0.45 seconds is short of the 0.5 wait, and the 0.55 reached below is past it.
    t.runFor(0.45f);
    EXPECT_EQ(named("Boom").size(), 1u);
    t.runFor(0.1f);
    EXPECT_TRUE(named("Boom").empty());
}

TEST_F(ExplosionTest, TooFewClipsOrNoSourceIsReportedAndTheBlastStillActs)
{
    struct Case {
        const char* name;
        json sounds;
        bool source;
        const char* problem;
    };
    const std::vector<Case> cases{
        {"one clip", {"tone0"}, true, "explodeSounds needs at least 2 clips, it holds 1"},
        {"no clips", json::array(), true, "explodeSounds needs at least 2 clips, it holds 0"},
        {"no source", {"tone0", "tone1"}, false, "there is no AudioSource on the object to play its sounds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        json boom = blast("Boom", {0, 0, 0}, {{"explodeSounds", c.sounds}});
        if (!c.source) {
            // This relies on blast() putting the AudioSource first in its component list.
            boom["components"].erase(0);
        }
        t.load(scene({boom, object("Wall", {1, 0, 0}, {component("BoxCollider"), component("TestDamageLog")})}));
        t.frames(1);
        // Trouble with the sound must not cost the blast its effect: Wall still takes 150, the
        // damage when the scene names none.
        EXPECT_EQ(get<DamageLog>("Wall").received, std::vector<float>{150});
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Error);
        EXPECT_NE(log.lines()[0].text.find("Boom"), std::string::npos) << log.lines()[0].text;
        EXPECT_NE(log.lines()[0].text.find(c.problem), std::string::npos) << log.lines()[0].text;
    }
}

TEST_F(ExplosionTest, CrateInTwoOverlappingExplosionsBreaksOnce)
{
    addTemplate("Debris", json::object());
    t.load(scene({object("Crate", {0, 0, 0}, {component("BoxCollider"), component("crate", {{"spawnobject", "Debris"}})}),
                  blast("BoomA", {1.5, 0, 0}), blast("BoomB", {-1.5, 0, 0})}));
    // One frame holds both hits and the burst; the five frames further down would show a late
    // second burst.
    t.frames(1);
    EXPECT_TRUE(named("Crate").empty());
    EXPECT_EQ(named("Debris(Clone)").size(), 1u);
    t.frames(5);
    EXPECT_EQ(named("Debris(Clone)").size(), 1u);
}

TEST_F(ExplosionTest, PropsOnlyCountDamageUntilTheirNextFrame)
{
    addTemplate("Debris", json::object());
    t.load(scene({object("Crate", {0, 0, 0},
                         {component("BoxCollider"), component("crate", {{"hitpoints", 301}, {"spawnobject", "Debris"}})}),
                  blast("BoomA", {1.5, 0, 0}), blast("BoomB", {-1.5, 0, 0})}));
    // Both blasts deal 150, so 301 - 300 leaves 1 and the crate stands.
    t.frames(3);
    EXPECT_FLOAT_EQ(get<sniper::crate>("Crate").hitpoints, 1.0f);
    EXPECT_TRUE(named("Debris(Clone)").empty());
    // The last point is taken here, but the crate stays until its next update. Hits that arrive
    // together therefore end in one burst.
    get<sniper::crate>("Crate").Damage(1.0f);
    EXPECT_EQ(named("Crate").size(), 1u);
    t.frames(1);
    EXPECT_TRUE(named("Crate").empty());
    EXPECT_EQ(named("Debris(Clone)").size(), 1u);
}

TEST_F(ExplosionTest, CrateBurstPushesBodiesButHurtsNothing)
{
    addTemplate("Debris", json::object());
    t.load(scene({object("Crate", {0, 0, 0}, {component("BoxCollider"), component("crate", {{"spawnobject", "Debris"}})}),
                  object("Ball", {0, 0, 2},
                         {component("SphereCollider", {{"radius", 0.25}}), component("Rigidbody", {{"useGravity", false}}),
                          component("TestDamageLog")})}));
    // Direct damage breaks the crate with no blast in the scene, so the ball's speed comes from
    // the crate's own push.
    get<sniper::crate>("Crate").Damage(100.0f);
    t.frames(2);
    EXPECT_GT(get<eng::Rigidbody>("Ball").velocity().z, 0.1f);
    EXPECT_TRUE(get<DamageLog>("Ball").received.empty());
}

// A blast far to the left sets off Barrel1, whose own short blast reaches
// Barrel2 but not the ball; only Barrel1's push reaches the ball.
json barrelChainScene()
{
    auto barrel = [](const std::string& name, json position, json rotation) {
        return object(name, std::move(position),
                      {component("BoxCollider"),
                       component("explosive", {{"spawnobject", "Debris"}, {"explosion", "ShortBlast"}})},
                      {{"rotation", std::move(rotation)}});
    };
    // Distances decide the chain. Barrel2's centre is 2.5 from Barrel1, beyond the short blast's
    // 2.2, so the blast reaches it by its box. The ball's near side is at 2.8 - 0.25 = 2.55, out
    // of the short blast's reach but not of the barrel's push. Spark is 7 from Barrel2, which
    // therefore has to wait for Barrel1.
    return scene({blast("Spark", {-4.5, 0, 0}), barrel("Barrel1", {0, 0, 0}, {0, 30, 0}),
                  barrel("Barrel2", {2.5, 0, 0}, {0, 0, 0}),
                  object("Ball", {0, 0, 2.8},
                         {component("SphereCollider", {{"radius", 0.25}}), component("Rigidbody", {{"useGravity", false}})})});
}

TEST_F(ExplosionTest, BarrelLeavesDebrisAndBlastPushesAndGoesThenSetsOffTheNext)
{
    addTemplate("Debris", json::object());
    addTemplate("ShortBlast", blast("ShortBlast", {0, 0, 0}, {{"radius", 2.2}}));
    t.load(barrelChainScene());
    // Read now, because the barrel is destroyed during the next frame.
    const eng::Quat barrelRotation = t.object("Barrel1").transform().rotation();
    t.frames(1);
    EXPECT_TRUE(named("Barrel1").empty());
    ASSERT_EQ(named("Debris(Clone)").size(), 1u);
    ASSERT_EQ(named("ShortBlast(Clone)").size(), 1u);
    EXPECT_EQ(named("Barrel2").size(), 1u);
    const auto& debris = named("Debris(Clone)")[0]->transform();
    const auto& blastObject = named("ShortBlast(Clone)")[0]->transform();
    EXPECT_NEAR(glm::length(debris.position()), 0.0f, 1e-5f);
    // A quaternion and its negative are the same rotation, so the absolute dot product is 1 when
    // the two match. Debris keeps the barrel's turn of 30 degrees, while the blast is unrotated,
    // with |w| = 1.
    EXPECT_NEAR(std::abs(glm::dot(debris.rotation(), barrelRotation)), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(blastObject.position()), 0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(blastObject.rotation().w), 1.0f, 1e-5f);
    // The barrel's blast acts when it starts, and Barrel2 bursts in the same frame.
    t.frames(1);
    EXPECT_GT(get<eng::Rigidbody>("Ball").velocity().z, 0.1f);
    EXPECT_TRUE(named("Barrel2").empty());
    EXPECT_EQ(named("Debris(Clone)").size(), 2u);
    EXPECT_EQ(named("ShortBlast(Clone)").size(), 2u);
    EXPECT_TRUE(log.lines().empty()) << log.texts().front();
}

TEST_F(ExplosionTest, ShippedTemplatesBuildAndTheirBlastSounds)
{
    t.engine().checkScenesFolder();
    t.load(scene(json::array()));
    for (const char* name : {"CrateDebris", "BarrelDebris", "BrokenLight", "Blast"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(t.scene().instantiate(name, {0, 0, 0}, eng::Quat(1, 0, 0, 0)), nullptr);
    }
    // The blast picks its clip when it starts, which takes a frame.
    t.frames(1);
    auto& boom = get<sniper::explosionForce>("Blast(Clone)");
    EXPECT_EQ(boom.myaudio->clip->name(), "explosion");
    EXPECT_TRUE(log.lines().empty()) << log.texts().front();
}

} // namespace
} // namespace props_test
