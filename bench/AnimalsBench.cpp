// The cost of one frame of a hunting ground with 10, 100 and 1,000 wandering
// animals: their behaviour steps (a forward ray each, a turn, a move), the
// physics steps with every detection volume, the agents and the clips. The
// animals stand on a grid 8 m apart, so each one has as many neighbours at
// every size. Obstacles tagged "NoHitMark" fence them into pens of 4 x 4, so
// every wanderer's ray finds one close by at every size and it walks in
// circles. The open ground, walled only round its edge, is measured too: there
// each ray crosses the whole herd before it meets a wall, a walk that grows
// with the side of the ground however the rays are cast.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/engine/Subsystems.h"

namespace {

using nlohmann::json;

constexpr float kSpacing = 8.0f;

json animal(int i, int columns)
{
    const float x = static_cast<float>(i % columns) * kSpacing;
    const float z = static_cast<float>(i / columns) * kSpacing;
    return {
        {"name", "Deer"},
        {"position", {x, 0, z}},
        {"rotation", {0, (i * 37) % 360, 0}},
        {"components",
         {{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
          {{"type", "NavMeshAgent"}, {"speed", 2}},
          {{"type", "Animation"},
           {"clip", "idle"},
           {"clips", json::parse(R"([
               {"name": "idle", "wrap": "loop", "length": 2,
                "tracks": [{"path": "Head", "rotation": [[0, 0, 0, 0], [1, 8, 0, 0], [2, 0, 0, 0]]}]},
               {"name": "run", "wrap": "loop", "length": 0.4,
                "tracks": [{"path": "Body", "position": [[0, 0, 0.6, 0], [0.2, 0, 0.72, 0], [0.4, 0, 0.6, 0]]}]}
           ])")}},
          {{"type", "AnimalAiCollider"}, {"idleAnim", "idle"}, {"runAnim", "run"}, {"follow", true}},
          {{"type", "AnimalDamage"}, {"animalLife", 6}}}},
        {"children",
         {{{"name", "Body"},
           {"tag", "Animal"},
           {"position", {0, 0.6, 0}},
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

constexpr int kPenColumns = 4;

// Fences across the ground between every kPenColumns rows and columns.
void addPens(json& objects, int columns, float side, float middle)
{
    for (int k = kPenColumns; k < columns; k += kPenColumns) {
        const float at = (static_cast<float>(k) - 0.5f) * kSpacing;
        objects.push_back(wall("Fence X" + std::to_string(k), at, middle, 1, side));
        objects.push_back(wall("Fence Z" + std::to_string(k), middle, at, side, 1));
    }
}

json huntingGround(int count, bool penned)
{
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    const float side = static_cast<float>(columns) * kSpacing + 20.0f;
    const float middle = static_cast<float>(columns - 1) * kSpacing / 2.0f;
    json objects = json::array();
    objects.push_back({{"name", "Ground"},
                       {"position", {middle, -0.5, middle}},
                       {"components", {{{"type", "BoxCollider"}, {"size", {side, 1, side}}, {"walkable", true}}}}});
    objects.push_back({{"name", "FPS Player"}, {"tag", "Player"}, {"position", {middle, 0, -30}}});
    objects.push_back(wall("North", middle, middle + side / 2, side, 1));
    objects.push_back(wall("South", middle, middle - side / 2, side, 1));
    objects.push_back(wall("East", middle + side / 2, middle, 1, side));
    objects.push_back(wall("West", middle - side / 2, middle, 1, side));
    if (penned) {
        addPens(objects, columns, side, middle);
    }
    for (int i = 0; i < count; ++i) {
        objects.push_back(animal(i, columns));
    }
    return {{"objects", objects}};
}

void runFrames(benchmark::State& state, bool penned)
{
    // Every wanderer logs its turn; the lines are made but not printed.
    const int sink = eng::Log::addSink([](eng::LogLevel, const std::string&) {});
    const int count = static_cast<int>(state.range(0));
    eng::Engine engine(eng::EngineConfig{{}, {}, 1234u});
    eng::installSubsystems(engine, eng::SubsystemOptions{false});
    engine.loadSceneFromJson("Hunt", huntingGround(count, penned));
    for (int i = 0; i < 60; ++i) {
        engine.frame(1.0f / 60.0f); // starts, the first contacts, the walk under way
    }
    for (auto _ : state) {
        engine.frame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["time_per_animal"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    eng::Log::removeSink(sink);
}
void BM_WanderingAnimalsFrame(benchmark::State& state) { runFrames(state, true); }
void BM_WanderingAnimalsOpenGround(benchmark::State& state) { runFrames(state, false); }

BENCHMARK(BM_WanderingAnimalsFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WanderingAnimalsOpenGround)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
