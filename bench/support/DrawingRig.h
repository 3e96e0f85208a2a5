#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "game/state/GameSubsystem.h"
#include "platform/engine.h"
#include "platform/engine/core/Subsystems.h"
#include "platform/engine/backend/sdl/SdlWindow.h"
#include "platform/engine/render/Renderer.h"

namespace bench_support {

// What the drawing benchmarks share: a 1280x720 offscreen window on two
// llvmpipe threads (unless the caller chose otherwise) without vsync, so a
// frame is drawn as fast as it can be, and an engine with every subsystem
// drawing into it. Without a GL context, `renderer` stays null and the
// benchmark skips.
struct DrawingRig {
    std::unique_ptr<eng::SdlWindow> window;
    std::unique_ptr<eng::Engine> engine;
    eng::Renderer* renderer = nullptr;

    // An empty `scenes` folder suits a benchmark that builds its own scene.
    explicit DrawingRig(const std::string& scenes, unsigned seed = 1u)
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LP_NUM_THREADS", "2", 0);
        eng::WindowOptions options;
        options.width = 1280;
        options.height = 720;
        options.vsync = false;
        window = eng::SdlWindow::open(options);
        if (!window) {
            return;
        }
        engine = std::make_unique<eng::Engine>(eng::EngineConfig{scenes, {}, seed});
        eng::installSubsystems(*engine, eng::SubsystemOptions{true, window.get()});
        sniper::GameSubsystem::install(*engine);
        renderer = engine->subsystem<eng::Renderer>();
    }
    DrawingRig(const DrawingRig&) = delete;
    DrawingRig& operator=(const DrawingRig&) = delete;
    // The engine's GL objects go before the window's context.
    ~DrawingRig() { engine.reset(); }

    // Frames shown as the game shows them, so the driver never queues more
    // than one of them (a warm-up that only drew would pile them up).
    void run(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            submitFrame();
        }
    }

    // One frame simulated, drawn, shown and waited for: its latency, from
    // the input it read to its picture.
    void drawFrame()
    {
        submitFrame();
        window->finish();
    }

    // One frame simulated, drawn and shown as the game does it: the window
    // lets it rasterise while the next one is built, keeping one in flight.
    void submitFrame()
    {
        engine->frame(1.0f / 60.0f);
        window->present();
    }

    // What the last frame drew, beside the benchmark's times.
    void reportDraws(benchmark::State& state) const
    {
        state.counters["draws"] = static_cast<double>(renderer->drawsLastFrame());
        state.counters["triangles"] = static_cast<double>(renderer->trianglesLastFrame());
    }

    // A mission runs once its briefing is gone: measured with the briefing
    // still over it, the frame would be the dimmed screen's and not the play's.
    void pressBriefingOk()
    {
        eng::GameObject* ok = engine->scene().findPath("MissionCanvas/ObjectiveDialogue/Panel/OKButton");
        if (auto* button = ok ? ok->getComponent<eng::Button>() : nullptr) {
            button->click();
        }
        engine->setTimeScale(1.0f);
    }
};

} // namespace bench_support
