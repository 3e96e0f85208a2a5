// Heap allocations per frame of a mission under way, criminal (4) and hunting
// (8), simulated headless with the interface laid out and drawn into its
// list, as a phone would run it: the goal is none at all after the first
// second, since an allocation in the frame is a stall on a phone's allocator
// and memory that creeps. This program alone replaces the global operator
// new, to count; set SNIPER_ALLOC_TRAP=1 to stop in `allocationInFrame`
// under a debugger and see where each one comes from.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "bench/support/MissionStart.h"
#include "platform/engine.h"
#include "platform/engine/core/Subsystems.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
bool trap = false;

} // namespace

// Not static and never inlined, so a debugger can break on it by name.
extern "C" __attribute__((noinline)) void allocationInFrame(std::size_t size)
{
    benchmark::DoNotOptimize(size);
}

namespace {

void* allocate(std::size_t size)
{
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
        if (trap) {
            allocationInFrame(size);
        }
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align)
{
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
        if (trap) {
            allocationInFrame(size);
        }
    }
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) {
        return p;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return operator new(size, t); }
void* operator new(std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A mission is played this long from its start, then begun again outside
// the count: long enough for targets to come, walk and shoot back.
constexpr int kFramesPerRun = 15 * 60;

// The mission under way, past its first second of play: what is made once,
// when first needed, is not counted.
void startMissionPastItsFirstSecond(eng::Engine& engine, int level)
{
    bench_support::startMission(engine, level);
    for (int i = 0; i < 60; ++i) {
        engine.frame(kFrame);
    }
}

void BM_AllocationsPerFrame(benchmark::State& state)
{
    trap = std::getenv("SNIPER_ALLOC_TRAP") != nullptr;
    auto engine = std::make_unique<eng::Engine>(eng::EngineConfig{SNIPER_SCENES, {}, 1u});
    eng::installSubsystems(*engine, eng::SubsystemOptions{false});
    startMissionPastItsFirstSecond(*engine, static_cast<int>(state.range(0)));
    allocations = 0;
    long frames = 0;
    int played = 0;
    for (auto _ : state) {
        if (played == kFramesPerRun) {
            state.PauseTiming();
            startMissionPastItsFirstSecond(*engine, static_cast<int>(state.range(0)));
            played = 0;
            state.ResumeTiming();
        }
        counting = true;
        engine->frame(kFrame);
        counting = false;
        ++played;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.load()) / static_cast<double>(frames);
    state.counters["allocs"] = static_cast<double>(allocations.load());
    engine.reset();
}

} // namespace

BENCHMARK(BM_AllocationsPerFrame)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);
