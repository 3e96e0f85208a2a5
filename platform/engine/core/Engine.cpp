/*
 * Runs the game frame by frame and changes from one scene to the next. Each call of frame moves
 * the clocks, then takes the live scene and the subsystems through starts, input, physics steps,
 * frame callbacks, due work, interface and rendering. Both ways of loading build the new scene
 * completely before switchTo retires the old one, so a SceneError while building leaves the
 * running scene in place.
 */
#include "platform/engine/core/Engine.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/storage/JsonFile.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/ObjectBuilder.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/scene/SceneError.h"
#include "platform/engine/backend/os/SystemUrlOpener.h"

namespace eng {

namespace {

// A long stall (a breakpoint, a swapped-out window) must not turn into a
// burst of physics steps; beyond this the game simply runs slower.
constexpr float kMaxFrameDelta = 1.0f / 3.0f;
// The cap on the frame's length is applied before the time scale, so a scale above 1 can still ask
// for more steps than this.
constexpr int kMaxPhysicsStepsPerFrame = 17;
// Makes up for rounding in the summed clocks, so a step due exactly now is not put off to the next
// frame.
constexpr double kStepEpsilon = 1e-6;

} // namespace

// The later initializers read config_, because the parameter has been moved from by then.
Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      settings_(config_.dataDir.empty() ? Settings::inMemory() : Settings::openInFolder(config_.dataDir)),
      urlOpener_(std::make_unique<SystemUrlOpener>())
{
    if (config_.seed) {
        Random::seed(*config_.seed);
    }
    if (!config_.scenesDir.empty()) {
        templates_.loadFolder(config_.scenesDir);
    }
}

Engine::~Engine()
{
    if (scene_) {
        for (auto& s : subsystems_) {
            s->sceneUnloading(*scene_);
        }
        scene_->unload();
        scene_.reset();
    }
}

// At zero the scaled clocks stand still while the unscaled ones go on; a negative scale becomes
// zero, so time never runs backwards.
void Engine::setTimeScale(float scale) { time_.timeScale = std::max(0.0f, scale); }

void Engine::addSubsystem(std::unique_ptr<Subsystem> subsystem)
{
    subsystems_.push_back(std::move(subsystem));
    // A subsystem added late still hears of the scene already running.
    if (scene_) {
        subsystems_.back()->sceneLoaded(*scene_);
    }
}

std::filesystem::path Engine::sceneFile(const std::string& name) const
{
    return config_.scenesDir / (name + ".json");
}

// Only notes the wish, because callbacks may ask while the scene is being walked; frame loads it
// at its end, and a later request in the same frame replaces an earlier one.
void Engine::loadScene(std::string name) { requestedScene_ = std::move(name); }

// The name becomes part of a path in sceneFile, so separators and a leading dot are refused:
// "level-2.b" passes, "../x" does not.
bool Engine::isSceneName(std::string_view name)
{
    return !name.empty() && name.size() <= 128 && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ' || c == '.';
    }) && name.front() != '.';
}

void Engine::checkScenesFolder()
{
    for (const auto& [name, def] : templates_.all()) {
        Scene scratch(*this, name, def.file);
        ObjectBuilder(scratch, def.file, ObjectBuilder::Mode::Structural).buildTemplateCopy(def);
    }
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(config_.scenesDir, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    if (ec) {
        throw SceneError(config_.scenesDir.string(), "", "the scenes folder cannot be read: " + ec.message());
    }
    // Directory order is unspecified; sorting makes the same broken file the first one reported on
    // every run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        // Built but never brought live: no callback runs.
        buildScene(file.stem().string(), readJsonFile(file), file);
    }
}

void Engine::loadSceneNow(const std::string& name)
{
    if (!isSceneName(name)) {
        throw SceneError(config_.scenesDir.string(), "", fmt::format("\"{}\" is not a scene name", name));
    }
    const auto file = sceneFile(name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        throw SceneError(file.string(), "",
                         fmt::format("there is no scene named \"{}\" in {}", name, config_.scenesDir.string()));
    }
    switchTo(buildScene(name, readJsonFile(file), file));
}

void Engine::loadSceneFromJson(const std::string& name, const nlohmann::json& document)
{
    switchTo(buildScene(name, document, name + ".json"));
}

std::unique_ptr<Scene> Engine::buildScene(const std::string& name, const nlohmann::json& document,
                                          const std::filesystem::path& file)
{
    auto next = std::make_unique<Scene>(*this, name, file);
    ObjectBuilder(*next, file.string()).buildScene(document);
    return next;
}

void Engine::switchTo(std::unique_ptr<Scene> next)
{
    if (scene_) {
        for (auto& s : subsystems_) {
            s->sceneUnloading(*scene_);
        }
        // Every object is disabled and removed first, so managers unsubscribe.
        scene_->unload();
        scene_.reset();
    }
    scene_ = std::move(next);
    time_.timeSinceLevelLoad = 0.0;
    scene_->goLive();
    for (auto& s : subsystems_) {
        s->sceneLoaded(*scene_);
    }
}

void Engine::advanceClocks(float unscaledDelta)
{
    unscaledDelta = std::max(0.0f, unscaledDelta);
    ++time_.frameCount;
    time_.unscaledDeltaTime = unscaledDelta;
    time_.unscaledTime += unscaledDelta;
    // A stall of 0.5 s at scale 1 gives a deltaTime of 1/3 s, while unscaledDeltaTime stays 0.5.
    time_.deltaTime = std::min(unscaledDelta, kMaxFrameDelta) * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.timeSinceLevelLoad += time_.deltaTime;
    // A deltaTime of 0.020 after a smoothed 0.010 gives 0.012; the first frame has nothing to
    // blend with.
    time_.smoothDeltaTime = time_.frameCount == 1 ? time_.deltaTime
                                                  : time_.smoothDeltaTime * 0.8f + time_.deltaTime * 0.2f;
}

void Engine::runPhysicsSteps()
{
    physicsStepsLastFrame_ = 0;
    const float frameDelta = time_.deltaTime;
    // The remainder carries over: with a step of 0.02, a clock at 1.00 and time at 1.05, two steps
    // run and 0.01 waits for the next frame.
    while (physicsClock_ + Time::fixedDeltaTime <= time_.time + kStepEpsilon) {
        if (physicsStepsLastFrame_ == kMaxPhysicsStepsPerFrame) {
            physicsClock_ = time_.time; // drop what a stall left behind
            break;
        }
        physicsClock_ += Time::fixedDeltaTime;
        ++physicsStepsLastFrame_;
        // Callbacks that read deltaTime during a step see the step's length; the frame's own is
        // put back after the loop.
        time_.deltaTime = Time::fixedDeltaTime;
        scene_->runStarts();
        scene_->forEachComponent(kPhysicsStepCallback, &ComponentCalls::physicsStep);
        for (auto& s : subsystems_) {
            s->physicsStep(Time::fixedDeltaTime);
        }
        // A second loop, so every subsystem has finished its step before the first one reacts to
        // the results.
        for (auto& s : subsystems_) {
            s->afterPhysicsStep();
        }
    }
    time_.deltaTime = frameDelta;
}

void Engine::runDueWork()
{
    for (GameObject* object : scene_->scheduler().runDue(time_)) {
        scene_->destroy(*object);
    }
}

void Engine::frame(float unscaledDelta)
{
    for (auto& s : subsystems_) {
        s->beginFrame();
    }
    advanceClocks(unscaledDelta);
    if (scene_) {
        scene_->runStarts();
        for (auto& s : subsystems_) {
            s->routeInput(*scene_);
        }
        runPhysicsSteps();
        scene_->runStarts();
        scene_->forEachComponent(kFrameCallback, &ComponentCalls::frame);
        runDueWork();
        scene_->forEachComponent(kAfterFrameCallback, &ComponentCalls::afterFrame);
        for (auto& s : subsystems_) {
            s->lateFrame(time_.deltaTime);
        }
        gui_.beginPass();
        scene_->forEachInterface(gui_);
        for (auto& s : subsystems_) {
            s->render(*scene_);
        }
        scene_->applyRemovals();
    }
    input_.endFrame();
    if (requestedScene_) {
        const std::string name = std::move(*requestedScene_);
        // Cleared before loading, so a failed request is not retried each frame and one made while
        // the new scene goes live is kept.
        requestedScene_.reset();
        try {
            loadSceneNow(name);
        } catch (const SceneError& e) {
            Log::error(e.what());
        }
    }
}

} // namespace eng
