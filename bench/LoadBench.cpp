// Loading the mission scene "GamePlay" headless, as a mission start or a
// replay does: the scene built from its file, its physics and its
// navigation mesh. `Cold` has an empty cache folder, so the mesh is built
// (and kept); `Warm` finds the kept mesh; `NoCache` has no folder at all, as
// tests and tools run. `peak_heap_MB` is the most the heap held from the
// engine's start to the end of the load, counted by wrapping malloc.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <malloc.h>
#include <unistd.h>

#include "game/state/GameSubsystem.h"
#include "platform/engine.h"
#include "platform/engine/core/Subsystems.h"

// The sanitizers bring their own allocator; there the heap is not counted.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define SNIPER_COUNT_HEAP 1

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}

namespace {

std::atomic<long> liveBytes{0};
std::atomic<long> peakBytes{0};

void* counted(void* p)
{
    if (p) {
        const long now = liveBytes.fetch_add(static_cast<long>(malloc_usable_size(p))) +
                         static_cast<long>(malloc_usable_size(p));
        long peak = peakBytes.load();
        while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
        }
    }
    return p;
}

void uncount(void* p)
{
    if (p) {
        liveBytes.fetch_sub(static_cast<long>(malloc_usable_size(p)));
    }
}

} // namespace

extern "C" {
void* malloc(std::size_t n) { return counted(__libc_malloc(n)); }
void* calloc(std::size_t n, std::size_t size) { return counted(__libc_calloc(n, size)); }
void free(void* p)
{
    uncount(p);
    __libc_free(p);
}
void* realloc(void* p, std::size_t n)
{
    const long before = p ? static_cast<long>(malloc_usable_size(p)) : 0;
    void* q = __libc_realloc(p, n);
    if (q || n == 0) {
        liveBytes.fetch_sub(before);
    }
    return counted(q);
}
void* memalign(std::size_t alignment, std::size_t n) { return counted(__libc_memalign(alignment, n)); }
void* aligned_alloc(std::size_t alignment, std::size_t n) { return counted(__libc_memalign(alignment, n)); }
int posix_memalign(void** out, std::size_t alignment, std::size_t n)
{
    void* p = counted(__libc_memalign(alignment, n));
    if (!p) {
        return ENOMEM;
    }
    *out = p;
    return 0;
}
}
#endif

namespace {

enum class Cache { Cold, Warm, None };

std::filesystem::path cacheFolder()
{
    return std::filesystem::temp_directory_path() / ("sniper-load-bench-" + std::to_string(::getpid()));
}

std::unique_ptr<eng::Engine> makeEngine(Cache cache)
{
    eng::EngineConfig config{SNIPER_SCENES, {}, 1u};
    if (cache != Cache::None) {
        config.cacheDir = cacheFolder();
    }
    auto engine = std::make_unique<eng::Engine>(config);
    eng::installSubsystems(*engine, eng::SubsystemOptions{false});
    sniper::GameSubsystem::install(*engine).constants().level = 8;
    return engine;
}

void loadGamePlay(benchmark::State& state, Cache cache)
{
    std::filesystem::remove_all(cacheFolder());
    if (cache == Cache::Warm) {
        makeEngine(cache)->loadSceneNow("GamePlay");
    }
    double peakMb = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        if (cache == Cache::Cold) {
            std::filesystem::remove_all(cacheFolder());
        }
#ifdef SNIPER_COUNT_HEAP
        peakBytes = liveBytes.load();
#endif
        std::unique_ptr<eng::Engine> engine = makeEngine(cache);
        state.ResumeTiming();
        engine->loadSceneNow("GamePlay");
        state.PauseTiming();
#ifdef SNIPER_COUNT_HEAP
        peakMb = std::max(peakMb, static_cast<double>(peakBytes.load()) / (1024.0 * 1024.0));
#endif
        engine.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(cacheFolder());
    state.counters["peak_heap_MB"] = peakMb;
}

void BM_LoadGamePlayCold(benchmark::State& state) { loadGamePlay(state, Cache::Cold); }
BENCHMARK(BM_LoadGamePlayCold)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadGamePlayWarm(benchmark::State& state) { loadGamePlay(state, Cache::Warm); }
BENCHMARK(BM_LoadGamePlayWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadGamePlayNoCache(benchmark::State& state) { loadGamePlay(state, Cache::None); }
BENCHMARK(BM_LoadGamePlayNoCache)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
