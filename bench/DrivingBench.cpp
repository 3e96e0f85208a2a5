// Frame time of the driving scene at 1280x720 on two llvmpipe threads, with
// the mini-map camera drawing its corner and without it: the mini-map should
// cost at most a quarter more than the frame without it.
#include <benchmark/benchmark.h>

#include "bench/support/DrawingRig.h"

namespace {

struct Rig : bench_support::DrawingRig {
    explicit Rig(bool miniMap) : DrawingRig(SNIPER_SCENES)
    {
        if (!renderer) {
            return;
        }
        // No mission chosen: the town with its car, lights, coins and interface, and no dialogue over it.
        engine->loadSceneNow("Driving");
        engine->scene().findPath("Car/MiniMapCamera")->setActive(miniMap);
        run(30);
    }
};

void BM_DrivingFrame(benchmark::State& state)
{
    Rig rig(state.range(0) != 0);
    if (!rig.renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) {
        rig.drawFrame();
    }
    rig.reportDraws(state);
}
BENCHMARK(BM_DrivingFrame)->ArgName("minimap")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
