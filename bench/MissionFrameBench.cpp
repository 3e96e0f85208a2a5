// A running mission 8 at 1280x720 on two llvmpipe threads, simulation and
// drawing together, as the player sees it: the median frame and the draw
// calls in it. Meant to run on every commit so that a slower frame shows.
// Beside the frame's wall time, `cpu_ms` is the CPU time the whole process
// (the drawing threads included) spent on it: on a machine busy with other
// work, that is the steadier figure to compare.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/support/DrawingRig.h"
#include "game/state/Constants.h"

namespace {

struct MissionRig : bench_support::DrawingRig {
    explicit MissionRig(int level) : DrawingRig(SNIPER_SCENES)
    {
        if (!renderer) {
            return;
        }
        sniper::Constants::of(*engine).level = level;
        engine->loadSceneNow("GamePlay");
        run(60);
        pressBriefingOk();
        run(30);
    }

    static double processCpuMs()
    {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
    }

    struct Cost {
        double wallMs, cpuMs;
    };

    // A frame as the game runs it, overlapping the one before (`waited`
    // false), or drawn and waited for alone: its latency.
    Cost timedFrame(bool waited)
    {
        const double cpuStart = processCpuMs();
        const auto start = std::chrono::steady_clock::now();
        if (waited) {
            drawFrame();
        } else {
            submitFrame();
        }
        return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
                processCpuMs() - cpuStart};
    }
};

double median(std::vector<double>& values)
{
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// `median_ms` of the running game is its throughput, a frame every so many
// milliseconds; `latency_ms` is one frame drawn alone and waited for. With one
// frame in flight, a picture shows at most two frames after its input.
void BM_MissionFrame(benchmark::State& state)
{
    const bool waited = state.range(1) != 0;
    MissionRig rig(static_cast<int>(state.range(0)));
    if (!rig.engine || !rig.renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    std::vector<double> wall, cpu;
    for (auto _ : state) {
        const MissionRig::Cost cost = rig.timedFrame(waited);
        wall.push_back(cost.wallMs);
        cpu.push_back(cost.cpuMs);
    }
    state.counters[waited ? "latency_ms" : "median_ms"] = median(wall);
    state.counters["cpu_ms"] = median(cpu);
    rig.reportDraws(state);
}
BENCHMARK(BM_MissionFrame)->ArgsProduct({{1, 8}, {0, 1}})->ArgNames({"mission", "waited"})->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
