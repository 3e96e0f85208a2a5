// Feeds any bytes to the scene loader as a scene file of the game's scene
// folder, and runs the scene it makes for a few frames, as the game would.
// Faulty data must end in a scene error; anything else the sanitizers or
// libFuzzer notice (a crash, a hang, memory without bound) is a fault.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/state/GameSubsystem.h"
#include "platform/engine.h"
#include "platform/engine/storage/JsonFile.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/Subsystems.h"

namespace {

constexpr int kFrames = 4;
constexpr float kFrame = 1.0f / 60.0f;
constexpr std::uint32_t kSeed = 1234;

// Thousands of runs a second would bury the fuzzer's own report in log lines.
[[maybe_unused]] const int quietLog = eng::Log::addSink([](eng::LogLevel, const std::string&) {});

// One engine for every run: its fonts, synthesised clips and templates take
// far longer to make than a run. Each run loads its own scene into it, which
// first removes everything the run before left.
eng::Engine& engine()
{
    static eng::Engine* engine = [] {
        auto* made = new eng::Engine(eng::EngineConfig{SNIPER_SCENES_DIR, {}, kSeed});
        eng::installSubsystems(*made, eng::SubsystemOptions{});
        sniper::GameSubsystem::install(*made);
        return made;
    }();
    return *engine;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    eng::Engine& game = engine();
    eng::Random::seed(kSeed);
    game.setTimeScale(1.0f);
    try {
        const std::string_view text(reinterpret_cast<const char*>(data), size);
        game.loadSceneFromJson("Fuzzed", eng::parseJsonText(text, "Fuzzed.json"));
    } catch (const eng::SceneError&) {
        return 0; // the sound answer to faulty data
    }
    for (int i = 0; i < kFrames; ++i) {
        game.frame(kFrame);
    }
    return 0;
}
