// A recorded minute of a hunting mission, played back headless as
// `sniper --replay` plays it. The "realTime" counter is how many times
// faster than real time it runs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/FrameDriver.h"
#include "app/ReplayFile.h"
#include "app/ReplayPlayer.h"
#include "game/state/GameSubsystem.h"
#include "platform/ad_services/SimulatedAdServices.h"
#include "platform/engine.h"
#include "platform/engine/core/Subsystems.h"

namespace {

constexpr long kFrames = 60 * 60;
// The mission stands still behind its objective screen from 0.5 s on. Until
// that screen has an OK a finger can press, the benchmark starts the clock
// again as the OK would, so the minute is played and not frozen.
constexpr long kObjectiveOk = 60;

void add(app::ReplayFile& r, long frame, eng::InputEvent e)
{
    app::ReplayFile::Event event;
    event.frame = frame;
    event.input = std::move(e);
    r.events.push_back(std::move(event));
}

// The player walks about and looks round for a minute.
app::ReplayFile huntingMinute()
{
    using Kind = eng::InputEvent::Kind;
    app::ReplayFile r;
    r.build = app::ReplayFile::thisBuild();
    r.seed = 1234;
    r.scene = "GamePlay";
    r.level = 8;
    for (long start = kObjectiveOk + 30; start + 240 < kFrames; start += 480) {
        add(r, start, {Kind::Key, "w", true});
        add(r, start + 120, {Kind::Axis, "Mouse X", false, 0, {}, {}, 1.5f});
        add(r, start + 150, {Kind::Axis, "Mouse X", false, 0, {}, {}, 0.0f});
        add(r, start + 240, {Kind::Key, "w", false});
        add(r, start + 300, {Kind::Key, "d", true});
        add(r, start + 360, {Kind::Key, "d", false});
    }
    r.end = kFrames;
    return r;
}

// Where the runs keep the level's navigation mesh, as `sniper --replay`
// keeps it in the data folder's cache.
std::filesystem::path cacheFolder()
{
    return std::filesystem::temp_directory_path() / ("sniper-replay-bench-" + std::to_string(::getpid()));
}

// With `withLoad`, the scene load counts too, as it does for a whole
// `sniper --replay` run; the first run (not timed) keeps the navigation
// mesh, so the timed ones load it as a player's second start does.
void replayHuntingMinute(benchmark::State& state, bool withLoad)
{
    const app::ReplayFile replay = huntingMinute();
    eng::EngineConfig config{SNIPER_DEFAULT_SCENES, {}, replay.seed};
    config.cacheDir = cacheFolder();
    {
        eng::Engine engine(config);
        eng::installSubsystems(engine, eng::SubsystemOptions{false});
        sniper::GameSubsystem::install(engine).constants().level = *replay.level;
        engine.loadSceneNow(replay.scene);
    }
    for (auto _ : state) {
        if (!withLoad) {
            state.PauseTiming();
        }
        eng::Engine engine(config);
        eng::installSubsystems(engine, eng::SubsystemOptions{false});
        sniper::GameSubsystem::install(engine).constants().level = *replay.level;
        eng::SimulatedAdServices::install(engine, eng::SimulatedAdConfig{});
        engine.loadSceneNow(replay.scene);
        if (!withLoad) {
            state.ResumeTiming();
        }
        app::FrameDriver driver(engine, nullptr);
        app::ReplayPlayer player(driver, replay);
        for (long frame = 0; player.step(); ++frame) {
            if (frame == kObjectiveOk) {
                engine.setTimeScale(1.0f); // what the objective screen's OK does
            }
        }
    }
    std::filesystem::remove_all(cacheFolder());
    state.counters["realTime"] =
        benchmark::Counter(static_cast<double>(kFrames) / 60.0 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

void BM_ReplayHuntingMinute(benchmark::State& state) { replayHuntingMinute(state, false); }
BENCHMARK(BM_ReplayHuntingMinute)->Unit(benchmark::kMillisecond);

void BM_ReplayHuntingMinuteWithLoad(benchmark::State& state) { replayHuntingMinute(state, true); }
BENCHMARK(BM_ReplayHuntingMinuteWithLoad)->Unit(benchmark::kMillisecond);

} // namespace
