// Frame time of the renderer at 1280x720 on two llvmpipe threads, for a
// scene of about 20k triangles: a terrain, people, trees and houses under a
// sun, four lamps and fog, with an interface on top; and for the hunting
// mission 8 as the player sees it from the start, from this tree's scenes and,
// beside them, from the folder SNIPER_BASELINE_SCENES names (say, an older
// checkout's), so a change to the level art is measured side by side.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "bench/support/DrawingRig.h"
#include "game/state/Constants.h"
#include "platform/ad_services/SimulatedAdServices.h"

namespace {

using nlohmann::json;

json mesh(const char* shape, const json& color) { return {{"type", "MeshRenderer"}, {"mesh", shape}, {"color", color}}; }

json part(const char* name, const char* shape, const json& color, const json& position, const json& scale)
{
    return {{"name", name}, {"position", position}, {"scale", scale}, {"components", {mesh(shape, color)}}};
}

json benchScene()
{
    constexpr int kTerrain = 49;
    json heights = json::array();
    for (int j = 0; j < kTerrain; ++j) {
        for (int i = 0; i < kTerrain; ++i) {
            heights.push_back(0.5f + 0.5f * std::sin(i * 0.3f) * std::cos(j * 0.25f));
        }
    }
    json objects = json::array();
    objects.push_back({{"name", "Camera"},
                       {"position", {0, 6, -30}},
                       {"rotation", {10, 0, 0}},
                       {"components", {{{"type", "Camera"}, {"fieldOfView", 60}}}}});
    objects.push_back({{"name", "Air"},
                       {"components", {{{"type", "RenderSettings"}, {"fogDensity", 0.01}}}}});
    objects.push_back({{"name", "Sun"}, {"rotation", {50, 30, 0}}, {"components", {{{"type", "Light"}}}}});
    for (int i = 0; i < 4; ++i) {
        objects.push_back({{"name", "Lamp" + std::to_string(i)},
                           {"position", {-15 + i * 10, 3, 10}},
                           {"components", {{{"type", "Light"}, {"lightType", "point"}, {"range", 15}, {"color", {1, 0.8, 0.5}}}}}});
    }
    objects.push_back({{"name", "Ground"},
                       {"position", {-100, -4, -40}},
                       {"components", {{{"type", "MeshRenderer"}, {"mesh", "terrain"}, {"color", {0.35, 0.55, 0.25}},
                                        {"resolution", kTerrain}, {"heights", heights}, {"terrainSize", {200, 4, 200}}}}}});
    for (int i = 0; i < 20; ++i) { // people: a body and a head
        const float x = -20.0f + static_cast<float>(i % 10) * 4.0f, z = static_cast<float>(i / 10) * 6.0f;
        objects.push_back({{"name", "Person" + std::to_string(i)},
                           {"position", {x, 1, z}},
                           {"children", {part("Body", "capsule", {0.2, 0.3, 0.7}, {0, 0, 0}, {0.6, 0.8, 0.6}),
                                         part("Head", "sphere", {0.9, 0.7, 0.6}, {0, 1.1, 0}, 0.45)}}});
    }
    for (int i = 0; i < 40; ++i) { // trees: a trunk and a crown
        const float x = -40.0f + static_cast<float>(i % 20) * 4.0f, z = 15.0f + static_cast<float>(i / 20) * 10.0f;
        objects.push_back({{"name", "Tree" + std::to_string(i)},
                           {"position", {x, 0, z}},
                           {"children", {part("Trunk", "cylinder", {0.4, 0.25, 0.1}, {0, 1, 0}, {0.3, 1, 0.3}),
                                         part("Crown", "cone", {0.1, 0.5, 0.15}, {0, 3, 0}, {2, 3, 2})}}});
    }
    for (int i = 0; i < 20; ++i) { // houses
        objects.push_back(part(("House" + std::to_string(i)).c_str(), "box", {0.8, 0.75, 0.6},
                               {-50 + i * 5, 1.5, 40}, {4, 3, 4}));
    }
    return {{"objects", objects}};
}

void fillInterface(eng::UiDrawList& ui)
{
    eng::UiTexture picture{256, 256, std::vector<std::uint8_t>(256 * 256 * 4, 200), 1};
    ui.textures[1] = std::move(picture);
    ui.quads.clear();
    for (int i = 0; i < 50; ++i) {
        ui.quads.push_back({eng::Rect{10.0f + static_cast<float>(i % 10) * 60.0f, 10.0f + static_cast<float>(i / 10) * 40.0f, 50, 30},
                            eng::Color{1, 1, 1, 0.8f}, i % 2});
    }
}

struct Rig : bench_support::DrawingRig {
    Rig() : DrawingRig({})
    {
        if (!renderer) {
            return;
        }
        engine->loadSceneFromJson("Bench", benchScene());
        fillInterface(engine->uiDrawList());
    }
};

// One whole frame as the player gets it: the engine's frame, the copy to the
// window and the swap, waited for until the GPU is done.
void BM_Frame20kTriangles(benchmark::State& state)
{
    Rig rig;
    if (!rig.renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    const bool present = state.range(0) != 0;
    for (auto _ : state) {
        rig.engine->frame(1.0f / 60.0f);
        if (present) {
            rig.window->present();
        }
        rig.window->finish();
    }
    rig.reportDraws(state);
}
// Argument 1 shows the frame on the window; 0 only draws it (the offscreen cost alone).
BENCHMARK(BM_Frame20kTriangles)->ArgName("present")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_ReadLastFrame(benchmark::State& state)
{
    Rig rig;
    if (!rig.renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    rig.engine->frame(1.0f / 60.0f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(rig.window->readPixels());
    }
}
BENCHMARK(BM_ReadLastFrame)->Unit(benchmark::kMillisecond);

// Mission 8 from its start, through the game's own scene and subsystems.
struct MissionRig : bench_support::DrawingRig {
    explicit MissionRig(const std::string& scenes) : DrawingRig(scenes, 7u)
    {
        if (!renderer) {
            return;
        }
        sniper::Constants::of(*engine).level = 8;
        eng::SimulatedAdServices::install(*engine, eng::SimulatedAdConfig{});
        engine->loadSceneNow("GamePlay");
        run(60);
        pressBriefingOk();
        run(30);
    }
};

// Argument 1: this tree's scenes; 0: the baseline's, when SNIPER_BASELINE_SCENES is set.
void BM_Mission8Frame(benchmark::State& state)
{
    const char* baseline = std::getenv("SNIPER_BASELINE_SCENES");
    if (state.range(0) == 0 && !baseline) {
        state.SkipWithError("SNIPER_BASELINE_SCENES is not set");
        return;
    }
    MissionRig rig(state.range(0) == 0 ? std::string(baseline) : std::string(SNIPER_BENCH_SCENES));
    if (!rig.renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) {
        rig.drawFrame();
    }
    rig.reportDraws(state);
}
BENCHMARK(BM_Mission8Frame)->ArgName("current")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
