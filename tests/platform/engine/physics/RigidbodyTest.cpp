/*
 * Runs rigid bodies in a small engine and checks where they end up and how fast they move. Most
 * tests load a JSON scene, let it run for some seconds or frames, then look objects up by name and
 * compare them with values worked out by hand. One plain test compares two complete runs exactly,
 * and another leaves the physics world out.
 */
#include "tests/platform/engine/physics/PhysicsFixture.h"

#include <fmt/format.h>

namespace physics_test {
namespace {

// The box is 1 high and centred at y -0.5, so its top lies at y 0. A ball of radius 0.5 therefore
// rests with its centre at y 0.5.
json ground() { return object("Ground", {0, -0.5, 0}, {component("BoxCollider", {{"size", {20, 1, 20}}})}); }

TEST_F(PhysicsTest, FallingBodyLandsOnBoxAndFallsAsleep)
{
    t.load({{"objects",
             {ground(), object("Ball", {0, 5, 0},
                               {component("SphereCollider", {{"radius", 0.5}}), component("Rigidbody")})}}});
    t.runFor(1.0f);
    EXPECT_LT(t.object("Ball").transform().position().y, 4.0f); // it falls
    t.runFor(4.0f);
    EXPECT_NEAR(t.object("Ball").transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(get<eng::Rigidbody>("Ball").velocity().y, 0.0f, 0.05f);
    EXPECT_TRUE(get<eng::Rigidbody>("Ball").isSleeping());
}

TEST_F(PhysicsTest, KinematicAndGravityFreeBodiesStayWhereTheyArePut)
{
    t.load({{"objects",
             {object("Floating", {0, 5, 0}, {component("BoxCollider"), component("Rigidbody", {{"useGravity", false}})}),
              object("Carried", {3, 5, 0}, {component("BoxCollider"), component("Rigidbody", {{"isKinematic", true}})})}}});
    t.runFor(1.0f);
    EXPECT_FLOAT_EQ(t.object("Floating").transform().position().y, 5.0f);
    EXPECT_FLOAT_EQ(t.object("Carried").transform().position().y, 5.0f);
    get<eng::Rigidbody>("Carried").movePosition({3, 6, 0});
    t.runFor(0.1f);
    EXPECT_FLOAT_EQ(t.object("Carried").transform().position().y, 6.0f);
}

TEST_F(PhysicsTest, GameCodeCanPlaceADynamicBody)
{
    t.load({{"objects", {ground(), object("Ball", {0, 0.5, 0}, {component("SphereCollider"), component("Rigidbody")})}}});
    t.runFor(0.5f);
    // Moving the transform must move the body too. If the simulation wrote its old pose back, x
    // would return to 0 instead of staying at 5.
    t.object("Ball").transform().setPosition({5, 3, 0});
    t.frames(3);
    const eng::Vec3 p = t.object("Ball").transform().position();
    EXPECT_NEAR(p.x, 5.0f, 0.01f);
    EXPECT_GT(p.y, 2.5f);
}

TEST_F(PhysicsTest, ExplosionPushesBodiesAwayAndUpFallingOffWithDistance)
{
    auto body = [](const std::string& name, float x) {
        return object(name, {x, 0, 0}, {component("SphereCollider", {{"radius", 0.25}}),
                                        component("Rigidbody", {{"useGravity", false}})});
    };
    t.load({{"objects", {body("Near", 1.5f), body("Far", 3.5f), body("Outside", 7.0f)}}});
    t.frames(1);
    for (const char* name : {"Near", "Far", "Outside"}) {
        // The centre is level with the bodies, so a straight push would leave y at 0; the lift has
        // to come from the last argument. With a radius of 5, the bodies at 1.5 and 3.5 are
        // reached and the one at 7 is not.
        get<eng::Rigidbody>(name).addExplosionForce(200.0f, {0, 0, 0}, 5.0f, 3.0f);
    }
    t.frames(2);
    const eng::Vec3 nearV = get<eng::Rigidbody>("Near").velocity();
    const eng::Vec3 farV = get<eng::Rigidbody>("Far").velocity();
    EXPECT_GT(nearV.x, 0.0f);
    EXPECT_GT(nearV.y, 0.0f);
    EXPECT_GT(farV.x, 0.0f);
    EXPECT_GT(farV.y, 0.0f);
    EXPECT_GT(glm::length(nearV), glm::length(farV));
    EXPECT_EQ(get<eng::Rigidbody>("Outside").velocity(), eng::Vec3(0.0f));
}

TEST_F(PhysicsTest, ForceModesScaleWithMassAsDocumented)
{
    auto body = [](const std::string& name, float x) {
        return object(name, {x, 0, 0}, {component("BoxCollider"),
                                        component("Rigidbody", {{"useGravity", false}, {"mass", 2}, {"angularDrag", 0}})});
    };
    t.load({{"objects", {body("Impulse", 0), body("Change", 5), body("Force", 10)}}});
    t.frames(1);
    get<eng::Rigidbody>("Impulse").addForce({4, 0, 0}, eng::ForceMode::Impulse);
    get<eng::Rigidbody>("Change").addForce({4, 0, 0}, eng::ForceMode::VelocityChange);
    get<eng::Rigidbody>("Force").addForce({100, 0, 0});
    t.engine().frame(0.02f);
    // With a mass of 2, an impulse of 4 gives 4 / 2 = 2, while a velocity change ignores mass and
    // gives the full 4. Only the Force result depends on the frame length above.
    EXPECT_NEAR(get<eng::Rigidbody>("Impulse").velocity().x, 2.0f, 1e-4f);
    EXPECT_NEAR(get<eng::Rigidbody>("Change").velocity().x, 4.0f, 1e-4f);
    EXPECT_NEAR(get<eng::Rigidbody>("Force").velocity().x, 1.0f, 1e-4f); // 100 N * 0.02 s / 2 kg
}

// Built with fmt: at -O3, GCC 12 misreads `"B" + std::to_string(i)` as an
// overlapping copy and fails the build with -Werror=restrict.
std::string tumblerName(int i) { return fmt::format("B{}", i); }

std::vector<eng::Vec3> runTumble()
{
    // The engine is built with 77 before the first random draw. A draw placed above it could
    // differ between two runs.
    testing_support::TestEngine t({}, 77);
    t.engine().addSubsystem(std::make_unique<eng::PhysicsWorld>());
    json objects = json::array({object("Ground", {0, -0.5, 0}, {component("BoxCollider", {{"size", {20, 1, 20}}})})});
    for (int i = 0; i < 12; ++i) {
        // Body i starts within 1.5 of the height 2 + 0.8 i: body 0 around y 2, body 11 around y
        // 10.8.
        const eng::Vec3 p = eng::Random::insideUnitSphere() * 1.5f + eng::Vec3(0, 2.0f + i * 0.8f, 0);
        json shape = i % 2 ? component("SphereCollider", {{"radius", 0.4}}) : component("BoxCollider", {{"size", {0.7, 0.5, 0.9}}});
        objects.push_back(object(tumblerName(i), {p.x, p.y, p.z}, {shape, component("Rigidbody")},
                                 {{"rotation", {eng::Random::range(0.0f, 90.0f), eng::Random::range(0.0f, 90.0f), 0}}}));
    }
    t.load({{"objects", objects}});
    t.runFor(4.0f);
    std::vector<eng::Vec3> out;
    for (int i = 0; i < 12; ++i) {
        out.push_back(t.object(tumblerName(i)).transform().position());
    }
    return out;
}

TEST(PhysicsDeterminism, SameSceneAndSeedEndInTheSamePlaces)
{
    const auto first = runTumble();
    const auto second = runTumble();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Compared without a tolerance, so the smallest drift between the runs fails.
        EXPECT_EQ(first[i], second[i]) << "body " << i;
    }
}

TEST(PhysicsWithoutWorld, CollidersAndBodiesDoNothingWithoutCrashing)
{
    testing_support::TestEngine t;
    t.load({{"objects", {object("Ball", {0, 5, 0}, {component("SphereCollider"), component("Rigidbody")})}}});
    auto& rb = *t.object("Ball").getComponent<eng::Rigidbody>();
    rb.addForce({0, 100, 0});
    rb.addExplosionForce(10, {0, 0, 0}, 5);
    rb.setVelocity({1, 0, 0});
    EXPECT_EQ(rb.velocity(), eng::Vec3(1, 0, 0));
    rb.movePosition({0, 6, 0});
    t.runFor(0.5f);
    // Neither gravity nor the velocity of 1 along x has moved the ball in half a second; it is
    // exactly where movePosition put it.
    EXPECT_EQ(t.object("Ball").transform().position(), eng::Vec3(0, 6, 0));
    t.object("Ball").setActive(false);
    t.load({{"objects", json::array()}});
}

} // namespace
} // namespace physics_test
