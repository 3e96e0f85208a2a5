#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/engine/effects/EffectQuads.h"
#include "platform/engine/effects/ParticleEmitter.h"
#include "tests/support/SceneJson.h"
#include "tests/support/TestEngine.h"

namespace {

eng::ParticleBurst burst(int count, float lifetime)
{
    eng::ParticleBurst b;
    b.count = count;
    b.lifetime = lifetime;
    return b;
}

TEST(EffectsTest, ThePoolKeepsToItsBudgetByGivingTheOldestPlacesToTheNew)
{
    eng::Particles pool(100);
    pool.emit(burst(80, 10.0f));
    pool.advance(1.0f);
    pool.emit(burst(60, 0.5f)); // 40 of the first burst give way
    EXPECT_EQ(pool.liveCount(), 100u);
    int young = 0;
    for (const auto& p : pool.live()) {
        young += p.age == 0.0f ? 1 : 0;
    }
    EXPECT_EQ(young, 60);
    pool.advance(0.6f); // the short-lived burst is over
    EXPECT_EQ(pool.liveCount(), 40u);
    pool.advance(0.0f);
    EXPECT_EQ(pool.liveCount(), 40u) << "a paused clock holds them";
}

TEST(EffectsTest, ParticlesFlyOutWithinTheirConeAndFall)
{
    eng::Random::seed(7);
    eng::Particles pool;
    eng::ParticleBurst b = burst(200, 5.0f);
    b.direction = eng::Vec3(1, 0, 0);
    b.spread = 30.0f;
    b.speed = 2.0f;
    b.gravity = 10.0f;
    pool.emit(b);
    for (const auto& p : pool.live()) {
        const float cos = glm::dot(glm::normalize(p.velocity), b.direction);
        EXPECT_GE(cos, std::cos(glm::radians(30.0f)) - 1e-4f);
        EXPECT_LE(glm::length(p.velocity), 2.0f + 1e-4f);
    }
    const float before = pool.live().front().velocity.y;
    pool.advance(0.1f);
    EXPECT_NEAR(pool.live().front().velocity.y, before - 1.0f, 1e-4f);
}

// The scene data sets an emitter's burst field by field; what it leaves out
// keeps the emitter's own defaults (a dozen particles), not the burst's.
TEST(EffectsTest, AnEmitterBurstsWithTheFieldsTheSceneGivesIt)
{
    using testing_support::component;
    using testing_support::object;
    testing_support::TestEngine t({}, 7, true);
    t.load(testing_support::scene({
        object("Set", {1, 2, 3},
               {component("ParticleEmitter", {{"count", 5}, {"lifetime", 2.0}, {"size", 0.3}, {"gravity", 4.0}})}),
        object("Plain", {0, 0, 0}, {component("ParticleEmitter")}),
        object("Held", {0, 0, 0}, {component("ParticleEmitter", {{"emitOnStart", false}})}),
    }));
    t.frames(1);
    const auto& pool = t.engine().subsystem<eng::Particles>()->live();
    ASSERT_EQ(pool.size(), 5u + 12u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(pool[i].lifetime, 2.0f);
        EXPECT_FLOAT_EQ(pool[i].size, 0.3f);
        EXPECT_FLOAT_EQ(pool[i].gravity, 4.0f);
    }
    EXPECT_FLOAT_EQ(pool[5].lifetime, 0.5f);
    t.object("Held").getComponent<eng::ParticleEmitter>()->Emit();
    EXPECT_EQ(pool.size(), 5u + 12u + 12u);
}

TEST(EffectsTest, DecalsStopAtTheirCapAndTheOldestGoFirst)
{
    eng::Decals marks(3);
    for (int i = 0; i < 5; ++i) {
        eng::Decals::Decal d;
        d.position = eng::Vec3(static_cast<float>(i), 0, 0);
        marks.add(d);
    }
    ASSERT_EQ(marks.count(), 3u);
    EXPECT_FLOAT_EQ(marks.decals().front().position.x, 2.0f);
    EXPECT_FLOAT_EQ(marks.decals().back().position.x, 4.0f);
    eng::Decals::Decal flat;
    flat.normal = eng::Vec3(0.0f); // no surface to lie on
    marks.add(flat);
    EXPECT_EQ(marks.count(), 3u);
}

// One batch: six corners a quad, particles square to the camera and decals
// flat on their surface, just off it.
TEST(EffectsTest, EveryParticleAndDecalBecomesOneQuadOfTheBatch)
{
    eng::Particles pool;
    eng::ParticleBurst b = burst(4, 1.0f);
    b.speed = 0.0f;
    b.size = 2.0f;
    b.endSize = 1.0f;
    pool.emit(b);
    eng::Decals marks;
    eng::Decals::Decal d;
    d.normal = eng::Vec3(0, 0, -1);
    d.size = 1.0f;
    marks.add(d);
    eng::EffectQuads quads;
    quads.build(&pool, &marks, eng::kRight, eng::kUp);
    ASSERT_EQ(quads.quadCount(), 5u);
    const auto& v = quads.vertices();
    constexpr int stride = eng::EffectQuads::kFloatsPerVertex;
    // The decal comes first: its corners lie 1 cm off the surface, towards its normal.
    for (int corner = 0; corner < 6; ++corner) {
        EXPECT_NEAR(v[corner * stride + 2], -0.01f, 1e-5f);
    }
    // A particle's corners lie in the camera's plane, a size wide.
    const int first = 6 * stride;
    EXPECT_NEAR(v[first + 0], -1.0f, 1e-5f);
    EXPECT_NEAR(v[first + 1], -1.0f, 1e-5f);
    EXPECT_NEAR(v[first + 2], 0.0f, 1e-5f);
}

} // namespace
