// The cost of one frame of a scene of 1,000 objects that each carry a
// per-frame component. The hub raise has its own program, HubRaiseBench.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "platform/engine.h"

namespace {

class Spinner : public eng::Component {
public:
    float speed = 90.0f;

protected:
    void onFrame() override { transform().rotate(eng::Vec3(0.0f, speed * time().deltaTime, 0.0f)); }
};

const eng::Registration<Spinner> registration("BenchSpinner", [](eng::TypeBuilder<Spinner>& t) {
    t.field("speed", &Spinner::speed);
});

void BM_SceneFrame1000(benchmark::State& state)
{
    eng::Engine engine(eng::EngineConfig{});
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < 1000; ++i) {
        objects.push_back({{"name", "Spinner" + std::to_string(i)},
                           {"position", {i % 40, 0, i / 40}},
                           {"components", {{{"type", "BenchSpinner"}}}}});
    }
    engine.loadSceneFromJson("Bench", {{"objects", objects}});
    engine.frame(1.0f / 60.0f);
    for (auto _ : state) {
        engine.frame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SceneFrame1000);

} // namespace
