// Closest-hit ray casts against 200 static boxes, through the engine's
// physics layer and through Bullet directly, to keep the layer's cost honest.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <nlohmann/json.hpp>

#include "platform/engine.h"

namespace {

// Places the same grid of unit boxes in two worlds, one made through the engine's scene loader and
// one by hand in Bullet, and casts the same seeded rays at both. Each iteration casts one ray and
// starts over when the list runs out. Both report the share of rays that hit, a check that the two
// worlds match.
constexpr int kBoxes = 200;
constexpr int kRays = 1024;

// Ten rows of twenty, 3 m apart: box 45 is column 5 of row 2, at x = -15, z = -9.
eng::Vec3 boxPosition(int i) { return {(i % 20) * 3.0f - 30.0f, 0.0f, (i / 20) * 3.0f - 15.0f}; }

struct Ray {
    eng::Vec3 origin;
    eng::Vec3 direction;
};

// Rays from a ring around the boxes towards points among them; most hit.
std::vector<Ray> makeRays()
{
    // A fixed seed before the first draw gives both benchmarks the same rays.
    eng::Random::seed(42);
    std::vector<Ray> rays;
    for (int i = 0; i < kRays; ++i) {
        const float angle = eng::Random::range(0.0f, 6.2831853f);
        const eng::Vec3 origin(std::cos(angle) * 60.0f, eng::Random::range(-0.5f, 2.0f), std::sin(angle) * 60.0f);
        const eng::Vec3 target(eng::Random::range(-30.0f, 30.0f), eng::Random::range(-1.0f, 1.0f),
                               eng::Random::range(-15.0f, 15.0f));
        // Origins lie 60 m out and targets at most about 34 m from the centre, so the difference
        // is never zero and can be normalized.
        rays.push_back({origin, glm::normalize(target - origin)});
    }
    return rays;
}

// The farthest box is under 100 m from any origin, so no ray falls short.
constexpr float kReach = 200.0f;

void BM_RaycastEngine(benchmark::State& state)
{
    eng::Engine engine(eng::EngineConfig{});
    auto world = std::make_unique<eng::PhysicsWorld>();
    // The engine takes ownership on the next line; this pointer is kept for the casts.
    eng::PhysicsWorld* physics = world.get();
    engine.addSubsystem(std::move(world));
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < kBoxes; ++i) {
        const eng::Vec3 p = boxPosition(i);
        objects.push_back({{"name", "Box" + std::to_string(i)},
                           {"position", {p.x, p.y, p.z}},
                           {"components", {{{"type", "BoxCollider"}}}}});
    }
    engine.loadSceneFromJson("Boxes", {{"objects", objects}});
    engine.frame(0.02f);
    const auto rays = makeRays();
    std::size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        const Ray& r = rays[next++ % rays.size()];
        auto hit = physics->raycast(r.origin, r.direction, kReach);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
}

void BM_RaycastBullet(benchmark::State& state)
{
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    // Bullet takes half extents, so this is a cube of side 1. All the boxes share it, and it must
    // outlive them.
    btBoxShape shape(btVector3(0.5f, 0.5f, 0.5f));
    std::vector<std::unique_ptr<btCollisionObject>> boxes;
    for (int i = 0; i < kBoxes; ++i) {
        const eng::Vec3 p = boxPosition(i);
        auto box = std::make_unique<btCollisionObject>();
        box->setCollisionShape(&shape);
        box->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        world.addCollisionObject(box.get());
        boxes.push_back(std::move(box));
    }
    // Zero substeps makes Bullet take one step of exactly 0.02 s.
    world.stepSimulation(0.02f, 0);
    const auto rays = makeRays();
    std::size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        const Ray& r = rays[next++ % rays.size()];
        const btVector3 from(r.origin.x, r.origin.y, r.origin.z);
        // Bullet wants an end point rather than a direction and length; the conversion is timed
        // too.
        const eng::Vec3 end = r.origin + r.direction * kReach;
        const btVector3 to(end.x, end.y, end.z);
        // Made anew for each ray, since it keeps the closest hit so far and an old one would cut
        // the next ray short.
        btCollisionWorld::ClosestRayResultCallback result(from, to);
        world.rayTest(from, to, result);
        hits += result.hasHit();
        benchmark::DoNotOptimize(result.m_hitPointWorld);
    }
    // `boxes` is destroyed before `world`, whose destructor still visits the objects it holds, so
    // they are taken out first.
    for (auto& box : boxes) {
        world.removeCollisionObject(box.get());
    }
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_RaycastEngine);
BENCHMARK(BM_RaycastBullet);
