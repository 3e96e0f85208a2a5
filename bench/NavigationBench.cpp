// Agents walking a flat 200 m square: the cost of one navigation update per
// frame as the number of agents grows, and of building the square's mesh.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/engine/navigation/WalkableGeometry.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "platform/engine/navigation/Navigation.h"

namespace {

// Both benchmarks build a Field: an engine with a navigation subsystem and a JSON scene holding
// the ground and a grid of agents, stepped one frame before the agents are collected and given
// goals. The update benchmark then calls the navigation's late step directly, without the rest of
// an engine frame, and gives a new goal to each agent left without a path. The mesh benchmark uses
// a Field with no agents and rebuilds repeatedly.
constexpr float kHalf = 100.0f;
constexpr float kFrame = 1.0f / 60.0f;

class BenchGround : public eng::Component, public eng::WalkableGeometry {
public:
    bool isWalkable() const override { return true; }
    void appendWorldTriangles(std::vector<eng::Vec3>& v, std::vector<int>& idx) const override
    {
        // Indices count from the vertices already in the shared list: with 4 there, this square
        // adds 4, 5, 6 and 4, 6, 7.
        const int base = static_cast<int>(v.size());
        // The corner order makes both triangles' right-hand normals point up (+y).
        v.insert(v.end(), {{-kHalf, 0, -kHalf}, {-kHalf, 0, kHalf}, {kHalf, 0, kHalf}, {kHalf, 0, -kHalf}});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
};

const eng::Registration<BenchGround> registration("BenchGround");

struct Field {
    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>(eng::EngineConfig{{}, {}, 7u});
    eng::Navigation* navigation = nullptr;
    std::vector<eng::NavMeshAgent*> agents;

    explicit Field(int count)
    {
        auto nav = std::make_unique<eng::Navigation>();
        // Taken before the move, which leaves `nav` null; the engine owns the subsystem from then
        // on.
        navigation = nav.get();
        engine->addSubsystem(std::move(nav));
        nlohmann::json objects = nlohmann::json::array();
        objects.push_back({{"name", "Ground"}, {"components", nlohmann::json::array({{{"type", "BenchGround"}}})}});
        // The smallest square grid that holds `count`: 10 agents give side 4 and spacing 45, so
        // agent 9 stands at x = -22.5, z = 22.5. With 0 agents the spacing divides by zero, but
        // the loop that uses it never runs.
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        const float spacing = 180.0f / static_cast<float>(side);
        for (int i = 0; i < count; ++i) {
            const float x = -90.0f + spacing * (static_cast<float>(i % side) + 0.5f);
            const float z = -90.0f + spacing * (static_cast<float>(i / side) + 0.5f);
            nlohmann::json agent = nlohmann::json::object();
            agent["name"] = "Agent" + std::to_string(i);
            agent["position"] = {x, 0, z};
            agent["components"] = nlohmann::json::array({{{"type", "NavMeshAgent"}}});
            objects.push_back(agent);
        }
        engine->loadSceneFromJson("Bench", {{"objects", objects}});
        engine->frame(kFrame);
        agents = engine->scene().findComponents<eng::NavMeshAgent>();
        for (auto* a : agents) {
            headSomewhere(*a);
        }
    }

    static void headSomewhere(eng::NavMeshAgent& agent)
    {
        const eng::Vec3 p = agent.transform().position();
        // The clamp keeps goals 5 m inside the ground's edge: from x = 80, an offset of +40 gives
        // 95, not 120.
        const eng::Vec3 goal(std::clamp(p.x + eng::Random::range(-40.0f, 40.0f), -95.0f, 95.0f), 0.0f,
                             std::clamp(p.z + eng::Random::range(-40.0f, 40.0f), -95.0f, 95.0f));
        agent.setDestination(goal);
    }
};

void agentsUpdate(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Field field(count);
    for (auto _ : state) {
        field.navigation->lateFrame(kFrame);
        for (auto* a : field.agents) {
            // Choosing new goals is inside the timed loop, so its cost counts too.
            if (!a->hasPath()) {
                Field::headSomewhere(*a);
            }
        }
    }
    state.counters["agents"] = static_cast<double>(count);
    // Inverted rate, so time per agent per update: 100 agents over 1000 iterations in 2 s give 20
    // microseconds.
    state.counters["per_agent"] = benchmark::Counter(static_cast<double>(count),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(agentsUpdate)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void buildSquareMesh(benchmark::State& state)
{
    Field field(0);
    for (auto _ : state) {
        field.navigation->rebuild();
    }
    state.counters["polygons"] = field.navigation->polygonCount();
}
BENCHMARK(buildSquareMesh)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
