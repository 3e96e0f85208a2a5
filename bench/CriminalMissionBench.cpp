// The busiest criminal missions unfrozen and simulated headless, as the game
// runs with --headless: the spawner, the targets' AI and shots, civilians on
// their paths, navigation, physics and clips, frame after frame at 1/60 s.
// The goal is 200 times real time: 12,000 frames a second, under 83 us a frame.
// The second benchmark shoots the targets down as the mission goes, so the
// frames carry the dead bodies' ragdolls falling, settling and frozen.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/MissionStart.h"
#include "game/targets/CharacterDamage.h"
#include "platform/engine.h"
#include "platform/engine/core/Subsystems.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A mission is played for this many frames from its start, then begun
// again (outside the timing), so every measured frame is one of a mission
// under way: before the first call fails it at 20 s, and long before its clock ends.
constexpr int kFramesPerRun = 15 * 60;

// A shot from the player's side every few seconds kills the target standing.
constexpr int kFramesBetweenKills = 3 * 60;

void killATarget(eng::Engine& engine)
{
    for (sniper::CharacterDamage* target : engine.scene().findComponents<sniper::CharacterDamage>()) {
        if (target->hitPoints > 0.0f) {
            const eng::Vec3 at = target->transform().position();
            target->ApplyDamage(1000.0f, glm::normalize(eng::Vec3(0.3f, -0.05f, 1.0f)), at - eng::Vec3(0, 0, 60),
                                nullptr, true);
            return;
        }
    }
}

// Plays the mission of state.range(0) frame after frame; with kills, a
// target is shot down every few seconds.
void playMission(benchmark::State& state, bool withKills)
{
    const int level = static_cast<int>(state.range(0));
    auto engine = std::make_unique<eng::Engine>(eng::EngineConfig{SNIPER_SCENES, {}, 1u});
    eng::installSubsystems(*engine, eng::SubsystemOptions{false});
    bench_support::startMission(*engine, level);
    int played = 0;
    for (auto _ : state) {
        if (played == kFramesPerRun) {
            state.PauseTiming();
            bench_support::startMission(*engine, level);
            played = 0;
            state.ResumeTiming();
        }
        if (withKills && played % kFramesBetweenKills == kFramesBetweenKills - 1) {
            killATarget(*engine);
        }
        engine->frame(kFrame);
        ++played;
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    engine.reset();
}

void BM_CriminalMissionFrame(benchmark::State& state)
{
    playMission(state, false);
}

void BM_CriminalMissionFrameWithKills(benchmark::State& state)
{
    playMission(state, true);
}

} // namespace

BENCHMARK(BM_CriminalMissionFrame)->Arg(4)->Arg(10)->Arg(2)->Arg(7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CriminalMissionFrameWithKills)->Arg(4)->Unit(benchmark::kMicrosecond);
