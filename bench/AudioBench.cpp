#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/engine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A listener and `count` looping positional sources spread around it.
void buildScene(eng::Engine& engine, int count)
{
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back({{"name", "Ears"}, {"components", {{{"type", "AudioListener"}}}}});
    for (int i = 0; i < count; ++i) {
        objects.push_back({{"name", fmt::format("S{}", i)},
                           {"position", {i % 7 - 3, 0, i / 7}},
                           {"components",
                            {{{"type", "AudioSource"}, {"clip", "howl"}, {"loop", true}, {"spatialBlend", 1}}}}});
    }
    engine.loadSceneFromJson("Bench", {{"objects", objects}});
}

// The engine-side work of a frame: clock, placement and gains of every voice.
void BM_AudioFrameSilent(benchmark::State& state)
{
    eng::Engine engine(eng::EngineConfig{{}, {}, 1u});
    engine.addSubsystem(std::make_unique<eng::AudioSystem>(engine));
    buildScene(engine, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine.frame(kFrame);
    }
}
BENCHMARK(BM_AudioFrameSilent)->Arg(8)->Arg(32);

// The same plus OpenAL mixing one frame of 48 kHz stereo, as a device would.
void BM_AudioFrameRendered(benchmark::State& state)
{
    eng::Engine engine(eng::EngineConfig{{}, {}, 1u});
    eng::AudioOptions options;
    options.output = eng::AudioOutput::Loopback;
    options.loopbackRate = 48000;
    engine.addSubsystem(std::make_unique<eng::AudioSystem>(engine, options));
    auto* audio = engine.subsystem<eng::AudioSystem>();
    buildScene(engine, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine.frame(kFrame);
        benchmark::DoNotOptimize(audio->renderLoopback(800));
    }
}
BENCHMARK(BM_AudioFrameRendered)->Arg(8)->Arg(32);

} // namespace
