// Mission 8 through the scope with a bullet camera in flight, at 1280x720 on
// two llvmpipe threads: the frame with 500 live particles against the same
// view without them, measured frame by frame in turn so that both see the
// same machine. The "ratio" counter is the cost of the particles' batch.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "bench/support/DrawingRig.h"
#include "game/weapons/BulletMover.h"
#include "game/state/Constants.h"
#include "platform/engine.h"

namespace {

constexpr int kParticles = 500;

struct MissionRig : bench_support::DrawingRig {
    eng::Particles* particles = nullptr;
    eng::GameObject* bullet = nullptr;

    MissionRig() : DrawingRig(SNIPER_SCENES)
    {
        if (!renderer) {
            return;
        }
        sniper::Constants::of(*engine).level = 8;
        particles = engine->subsystem<eng::Particles>();
        engine->loadSceneNow("GamePlay");
        run(60);
        pressBriefingOk();
        engine->input().setButton("Fire2", true); // the scope
        run(30);
        launchBullet();
        run(10);
    }

    // A bullet camera far from its mark, so it flies for the whole run.
    void launchBullet()
    {
        const eng::Transform& camera = engine->scene().find("Main Camera")->transform();
        bullet = engine->scene().instantiate("Bullet", camera.position(), camera.rotation());
        if (auto* mover = bullet ? bullet->getComponent<sniper::BulletMover>() : nullptr) {
            mover->BulletFire(camera.position() + camera.forward() * 5000.0f);
        }
    }

    // 500 particles hanging in the bullet camera's view, as a splash would fill it.
    void fillParticles()
    {
        particles->clear();
        eng::ParticleBurst burst;
        burst.position = bullet->transform().position() + bullet->transform().forward() * 3.0f;
        burst.direction = -bullet->transform().forward();
        burst.count = kParticles;
        burst.speed = 1.5f;
        burst.spread = 70.0f;
        burst.lifetime = 1.0e6f;
        burst.size = 0.15f;
        burst.endSize = 1.0f;
        burst.color = eng::Color{0.6f, 0.05f, 0.05f, 0.9f};
        particles->emit(burst);
    }

    double timedFrame()
    {
        const auto start = std::chrono::steady_clock::now();
        drawFrame();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
};

void BM_ScopeWithBulletCamera(benchmark::State& state)
{
    MissionRig rig;
    if (!rig.engine || !rig.bullet) {
        state.SkipWithError("no GL context or no bullet");
        return;
    }
    double with = 0.0, without = 0.0;
    std::size_t live = 0;
    for (auto _ : state) {
        rig.particles->clear();
        without += rig.timedFrame();
        rig.fillParticles();
        with += rig.timedFrame();
        live = rig.particles->liveCount();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["without_ms"] = without / n;
    state.counters["with_ms"] = with / n;
    state.counters["ratio"] = without > 0.0 ? with / without : 0.0;
    state.counters["particles"] = static_cast<double>(live);
}
BENCHMARK(BM_ScopeWithBulletCamera)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
