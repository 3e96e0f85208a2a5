// The pieces of the start before the main menu's first frame that are ours
// to make fast: painting the menu's pictures (the splash is the largest),
// and checking every scene file. `scripts/measure-start` times the whole
// start, window and GL included.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/engine.h"
#include "platform/engine/backend/os/FontLocator.h"
#include "platform/engine/ui/Font.h"
#include "platform/engine/ui/FontFiles.h"
#include "platform/engine/ui/PictureRegistry.h"

namespace {

void BM_PaintSplash(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(eng::PictureRegistry::instance().paint("splash"));
    }
}
BENCHMARK(BM_PaintSplash)->Unit(benchmark::kMillisecond);

// Every picture there is, each once, as a run that shows them all would.
void BM_PaintEveryPicture(benchmark::State& state)
{
    const eng::PictureRegistry& registry = eng::PictureRegistry::instance();
    for (auto _ : state) {
        for (const std::string& name : registry.names()) {
            benchmark::DoNotOptimize(registry.paint(name));
        }
    }
}
BENCHMARK(BM_PaintEveryPicture)->Unit(benchmark::kMillisecond);

void BM_FindFonts(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(eng::FontLocator::find());
    }
}
BENCHMARK(BM_FindFonts)->Unit(benchmark::kMillisecond);

// What the start does now: the game's own faces read and checked, then
// opened and each letter tried.
void BM_LoadOwnFonts(benchmark::State& state)
{
    for (auto _ : state) {
        eng::Font font;
        benchmark::DoNotOptimize(eng::FontFiles::loadInto(font, std::filesystem::path(SNIPER_SCENES) / "fonts"));
    }
}
BENCHMARK(BM_LoadOwnFonts)->Unit(benchmark::kMillisecond);

void BM_CheckScenesFolder(benchmark::State& state)
{
    eng::Engine engine(eng::EngineConfig{SNIPER_SCENES, {}, 1u});
    for (auto _ : state) {
        engine.checkScenesFolder();
    }
}
BENCHMARK(BM_CheckScenesFolder)->Unit(benchmark::kMillisecond);

} // namespace
