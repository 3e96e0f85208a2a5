#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/state/GameSubsystem.h"
#include "platform/engine.h"
#include "platform/engine/core/Subsystems.h"

namespace testing_support {

// A headless engine with a fixed frame of 1/60 s, its settings in memory
// unless a data folder is given, and the game's subsystem with a mission state
// of its own, so no test sees another's. With `standardSystems` it also has
// physics, sound (no device), the interface and the rest that the game
// installs; without, only the core.
class TestEngine {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // `phone`: the engine says it runs on a phone.
    explicit TestEngine(std::filesystem::path scenesDir = {}, std::uint32_t seed = 1234,
                        bool standardSystems = false, std::filesystem::path dataDir = {}, bool phone = false)
        : engine_(eng::EngineConfig{std::move(scenesDir), std::move(dataDir), seed, phone})
    {
        if (standardSystems) {
            eng::installSubsystems(engine_, eng::SubsystemOptions{false});
        }
        sniper::GameSubsystem::install(engine_);
    }

    eng::Engine& engine() { return engine_; }
    eng::Scene& scene() { return engine_.scene(); }
    sniper::Constants& constants() { return sniper::Constants::of(engine_); }

    void load(const nlohmann::json& document, const std::string& name = "Test")
    {
        engine_.loadSceneFromJson(name, document);
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            engine_.frame(kFrame);
        }
    }

    // Runs frames until `seconds` of unscaled time have passed.
    void runFor(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    eng::GameObject& object(const std::string& path)
    {
        eng::GameObject* o = engine_.scene().findPath(path);
        if (!o) {
            throw std::runtime_error("no object " + path);
        }
        return *o;
    }

private:
    eng::Engine engine_;
};

} // namespace testing_support
