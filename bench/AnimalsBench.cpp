// The cost of one frame of a hunting ground with 10, 100 and 1,000 wandering
// animals: their behaviour steps (a forward ray each, a turn, a move), the
// physics steps with every detection volume, the agents and the clips.
//
// The main case keeps the herd in pens of ten, 5 x 2 animals 8 m apart, each
// pen fenced by obstacles tagged "NoHitMark" and far enough from the next that
// no detection volume reaches across. Every pen is the same, so every animal
// has the same neighbours and the same fence to turn from at every size, and
// what the frame costs per animal shows how the engine itself scales.
//
// The cold case runs the same pens with the caches emptied before each frame.
//
// The open ground, one grid walled only round its edge, is measured too.
// There an animal in the middle has more neighbours than one at the edge, and
// each ray crosses the whole herd before it meets a wall, a walk that grows
// with the side of the ground however the rays are cast.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/state/GameSubsystem.h"
#include "platform/engine.h"
#include "platform/engine/core/Subsystems.h"

namespace {

using nlohmann::json;

// One animal at (x, z), facing `heading` degrees. The wander ray runs 1 m
// above the ground, over the body even at the top of its stride and under
// the head, so a wanderer turns from fences and never from another animal,
// and it circles where it stands instead of walking out through its fence.
json animal(float x, float z, int heading)
{
    return {
        {"name", "Deer"},
        {"position", {x, 0, z}},
        {"rotation", {0, heading, 0}},
        {"components",
         {{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
          {{"type", "NavMeshAgent"}, {"speed", 2}},
          {{"type", "Animation"},
           {"clip", "idle"},
           {"clips", json::parse(R"([
               {"name": "idle", "wrap": "loop", "length": 2,
                "tracks": [{"path": "Head", "rotation": [[0, 0, 0, 0], [1, 8, 0, 0], [2, 0, 0, 0]]}]},
               {"name": "run", "wrap": "loop", "length": 0.4,
                "tracks": [{"path": "Body", "position": [[0, 0, 0.5, 0], [0.2, 0, 0.6, 0], [0.4, 0, 0.5, 0]]}]}
           ])")}},
          {{"type", "AnimalAiCollider"}, {"idleAnim", "idle"}, {"runAnim", "run"}, {"follow", true}},
          {{"type", "AnimalDamage"}, {"animalLife", 6}}}},
        {"children",
         {{{"name", "Body"},
           {"tag", "Animal"},
           {"position", {0, 0.5, 0}},
           {"components", {{{"type", "BoxCollider"}, {"size", {0.7, 0.6, 1.4}}}}}},
          {{"name", "Head"},
           {"tag", "Animal"},
           {"position", {0, 1.3, 0.8}},
           {"components", {{{"type", "SphereCollider"}, {"radius", 0.2}}}}},
          {{"name", "Detection"},
           {"layer", 2},
           {"components", {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 10}},
                           {{"type", "PlayerDetection"}}}}}}},
    };
}

json wall(const std::string& name, float x, float z, float sizeX, float sizeZ)
{
    return {{"name", name},
            {"tag", "NoHitMark"},
            {"position", {x, 1, z}},
            {"components", {{{"type", "BoxCollider"}, {"size", {sizeX, 4, sizeZ}}}}}};
}

json ground(float x, float z, float sizeX, float sizeZ)
{
    return {{"name", "Ground"},
            {"position", {x, -0.5, z}},
            {"components", {{{"type", "BoxCollider"}, {"size", {sizeX, 1, sizeZ}}, {"walkable", true}}}}};
}

constexpr float kSpacing = 8.0f;
constexpr int kPenColumns = 5;
constexpr int kPenRows = 2;
constexpr float kFenceGap = 6.0f; // from the outer animals to their fence
// Fence to fence: more than a detection volume's diameter, so pens never meet.
constexpr float kPenClearance = 24.0f;
constexpr float kPenWidth = (kPenColumns - 1) * kSpacing + 2 * kFenceGap;
constexpr float kPenDepth = (kPenRows - 1) * kSpacing + 2 * kFenceGap;

// A fence of four walls round (x, z), `width` along X and `depth` along Z.
void addFence(json& objects, const std::string& name, float x, float z, float width, float depth)
{
    objects.push_back(wall(name + " north", x, z + depth / 2, width, 1));
    objects.push_back(wall(name + " south", x, z - depth / 2, width, 1));
    objects.push_back(wall(name + " east", x + width / 2, z, 1, depth));
    objects.push_back(wall(name + " west", x - width / 2, z, 1, depth));
}

// A pen whose first animal stands at (x, z).
void addPen(json& objects, float x, float z, int first, int count)
{
    const float middleX = x + (kPenColumns - 1) * kSpacing / 2;
    const float middleZ = z + (kPenRows - 1) * kSpacing / 2;
    addFence(objects, "Pen " + std::to_string(first / (kPenColumns * kPenRows)), middleX, middleZ, kPenWidth,
             kPenDepth);
    for (int i = 0; i < count; ++i) {
        const float ax = x + static_cast<float>(i % kPenColumns) * kSpacing;
        const float az = z + static_cast<float>(i / kPenColumns) * kSpacing;
        objects.push_back(animal(ax, az, (i * 37) % 360)); // the same headings in every pen
    }
}

json pennedHerd(int count)
{
    const int perPen = kPenColumns * kPenRows;
    const int pens = (count + perPen - 1) / perPen;
    const int penColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(pens))));
    const float pitchX = kPenWidth + kPenClearance;
    const float pitchZ = kPenDepth + kPenClearance;
    const int penRows = (pens + penColumns - 1) / penColumns;
    const float sizeX = static_cast<float>(penColumns) * pitchX;
    const float sizeZ = static_cast<float>(penRows) * pitchZ;
    json objects = json::array();
    const float originX = kFenceGap + kPenClearance / 2; // the first pen's first animal
    objects.push_back(ground(sizeX / 2 - originX, sizeZ / 2 - originX, sizeX, sizeZ));
    objects.push_back({{"name", "FPS Player"}, {"tag", "Player"}, {"position", {0, 0, -40}}});
    for (int p = 0; p < pens; ++p) {
        const float x = static_cast<float>(p % penColumns) * pitchX;
        const float z = static_cast<float>(p / penColumns) * pitchZ;
        addPen(objects, x, z, p * perPen, std::min(perPen, count - p * perPen));
    }
    return {{"objects", objects}};
}

// One square grid, walled round its edge.
json openGround(int count)
{
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    const float side = static_cast<float>(columns) * kSpacing + 20.0f;
    const float middle = static_cast<float>(columns - 1) * kSpacing / 2.0f;
    json objects = json::array();
    objects.push_back(ground(middle, middle, side, side));
    objects.push_back({{"name", "FPS Player"}, {"tag", "Player"}, {"position", {middle, 0, -30}}});
    objects.push_back(wall("North", middle, middle + side / 2, side, 1));
    objects.push_back(wall("South", middle, middle - side / 2, side, 1));
    objects.push_back(wall("East", middle + side / 2, middle, 1, side));
    objects.push_back(wall("West", middle - side / 2, middle, 1, side));
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>(i % columns) * kSpacing;
        const float z = static_cast<float>(i / columns) * kSpacing;
        objects.push_back(animal(x, z, (i * 37) % 360));
    }
    return {{"objects", objects}};
}

// A herd changes as it wanders (clips, paths, who stands near whom), so a
// benchmark that ran on and on would measure a different herd the longer it
// ran, and a small herd runs far longer than a large one. Each iteration
// measures the same ten seconds after the same start instead, at every size;
// the herd is set up again, untimed, before each.
constexpr int kSettleFrames = 60; // starts, the first contacts, the walk under way
constexpr int kMeasuredFrames = 600;
constexpr float kFrame = 1.0f / 60.0f;

// In the warm cases a small herd's whole working set stays in the caches
// from frame to frame, which a large one's cannot, so part of what a larger
// herd costs per animal is memory, not work. In a game the frame's render
// pass pushes the simulation's data out of the caches anyway; the cold case
// does the same before every frame (untimed), so each herd's frame starts
// from memory as it would there.
void evictCaches()
{
    static std::vector<unsigned char> other(std::size_t(64) << 20); // more than any cache we run on
    for (std::size_t i = 0; i < other.size(); i += 64) {
        ++other[i];
    }
    benchmark::DoNotOptimize(other.data());
}

enum class Caches { Warm, Cold };

void runFrames(benchmark::State& state, json (*herd)(int), Caches caches = Caches::Warm)
{
    // Every wanderer logs its turn; the lines are made but not printed.
    const int sink = eng::Log::addSink([](eng::LogLevel, const std::string&) {});
    const int count = static_cast<int>(state.range(0));
    const json scene = herd(count);
    eng::Engine engine(eng::EngineConfig{{}, {}, 1234u});
    eng::installSubsystems(engine, eng::SubsystemOptions{false});
    sniper::GameSubsystem::install(engine);
    for (auto _ : state) {
        state.PauseTiming();
        engine.loadSceneFromJson("Hunt", scene);
        for (int i = 0; i < kSettleFrames; ++i) {
            engine.frame(kFrame);
        }
        state.ResumeTiming();
        for (int i = 0; i < kMeasuredFrames; ++i) {
            if (caches == Caches::Cold) {
                state.PauseTiming();
                evictCaches();
                state.ResumeTiming();
            }
            engine.frame(kFrame);
        }
    }
    const double frames = static_cast<double>(state.iterations()) * kMeasuredFrames;
    state.SetItemsProcessed(static_cast<std::int64_t>(frames) * count);
    const auto perItem = benchmark::Counter::kIsRate | benchmark::Counter::kInvert;
    state.counters["time_per_frame"] = benchmark::Counter(frames, perItem);
    state.counters["time_per_animal"] = benchmark::Counter(frames * count, perItem);
    eng::Log::removeSink(sink);
}
void BM_WanderingAnimalsFrame(benchmark::State& state) { runFrames(state, pennedHerd); }
void BM_WanderingAnimalsColdFrame(benchmark::State& state) { runFrames(state, pennedHerd, Caches::Cold); }
void BM_WanderingAnimalsOpenGround(benchmark::State& state) { runFrames(state, openGround); }

BENCHMARK(BM_WanderingAnimalsFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WanderingAnimalsColdFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WanderingAnimalsOpenGround)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
