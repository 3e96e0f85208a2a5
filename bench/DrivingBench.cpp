// Frame time of the driving scene at 1280x720 on two llvmpipe threads, with
// the mini-map camera drawing its corner and without it: the mini-map should
// cost at most a quarter more than the frame without it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/engine.h"
#include "platform/engine/Subsystems.h"
#include "platform/engine/render/DesktopWindow.h"
#include "platform/engine/render/Renderer.h"

namespace {

struct Rig {
    std::unique_ptr<eng::DesktopWindow> window;
    std::unique_ptr<eng::Engine> engine;
    eng::Renderer* renderer = nullptr;

    explicit Rig(bool miniMap)
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LP_NUM_THREADS", "2", 0);
        eng::WindowOptions options;
        options.width = 1280;
        options.height = 720;
        options.vsync = false;
        window = eng::DesktopWindow::open(options);
        if (!window) {
            return;
        }
        engine = std::make_unique<eng::Engine>(eng::EngineConfig{SNIPER_SCENES, {}, 1u});
        eng::installSubsystems(*engine, eng::SubsystemOptions{true, window.get()});
        renderer = engine->subsystem<eng::Renderer>();
        // No mission chosen: the town with its car, lights, coins and interface, and no dialogue over it.
        engine->loadSceneNow("Driving");
        engine->scene().findPath("Car/MiniMapCamera")->setActive(miniMap);
        for (int i = 0; i < 30; ++i) {
            engine->frame(1.0f / 60.0f);
        }
    }
    ~Rig() { engine.reset(); }
};

void BM_DrivingFrame(benchmark::State& state)
{
    Rig rig(state.range(0) != 0);
    if (!rig.renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) {
        rig.engine->frame(1.0f / 60.0f);
        rig.window->present();
        rig.window->finish();
    }
    state.counters["triangles"] = static_cast<double>(rig.renderer->trianglesLastFrame());
    state.counters["draws"] = static_cast<double>(rig.renderer->drawsLastFrame());
}
BENCHMARK(BM_DrivingFrame)->ArgName("minimap")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
