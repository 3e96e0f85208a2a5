// A hub raise with one subscriber against a plain std::function call to the
// same handler, timed side by side in one run so that the ratio holds on a
// busy machine. The goal is a raise at most 1.5 times the call.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "game/state/Event.h"

namespace {

// Times batches of calls to one counting handler, reached through `sniper::Event` and through
// `std::function`, and reports each per call along with their ratio. Each benchmark iteration runs
// one batch of either kind, so a slow spell on the machine tends to hit both. Two further
// benchmarks time a single call of each kind. The handler is kept out of line so that both routes
// pay for a real call.
struct Receiver {
    int calls = 0;
    __attribute__((noinline)) void handle() { ++calls; }
};

constexpr int kBatch = 10000;

template <class Call> double batchNanoseconds(Call&& call)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kBatch; ++i) {
        call();
    }
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double>& values)
{
    // Only partly sorts, and reorders the caller's vector. An even count gives the upper middle
    // value: of four, the third smallest. The vector must not be empty.
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

void BM_HubRaiseAgainstStdFunction(benchmark::State& state)
{
    Receiver receiver;
    sniper::Event event;
    event.subscribe<&Receiver::handle>(&receiver);
    std::function<void()> function = [&receiver] { receiver.handle(); };
    // Keeps the compiler from seeing which target the wrapper holds and calling it directly.
    benchmark::DoNotOptimize(function);
    std::vector<double> raises, calls;
    for (auto _ : state) {
        raises.push_back(batchNanoseconds([&] { event.raise(); }));
        calls.push_back(batchNanoseconds([&] { function(); }));
    }
    benchmark::DoNotOptimize(receiver.calls);
    // Each sample covers a whole batch, so 20000 ns becomes 2 ns a call.
    const double raise = median(raises) / kBatch, call = median(calls) / kBatch;
    state.counters["raise_ns"] = raise;
    state.counters["function_ns"] = call;
    state.counters["ratio"] = raise / call;
}
BENCHMARK(BM_HubRaiseAgainstStdFunction)->Unit(benchmark::kMicrosecond);

void BM_HubRaiseOneSubscriber(benchmark::State& state)
{
    sniper::Event event;
    Receiver receiver;
    event.subscribe<&Receiver::handle>(&receiver);
    for (auto _ : state) {
        event.raise();
    }
    benchmark::DoNotOptimize(receiver.calls);
}
BENCHMARK(BM_HubRaiseOneSubscriber);

void BM_StdFunctionCall(benchmark::State& state)
{
    Receiver receiver;
    std::function<void()> function = [&receiver] { receiver.handle(); };
    benchmark::DoNotOptimize(function);
    for (auto _ : state) {
        function();
    }
    benchmark::DoNotOptimize(receiver.calls);
}
BENCHMARK(BM_StdFunctionCall);

} // namespace
