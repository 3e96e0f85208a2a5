#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/ui/Gui.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/storage/Settings.h"
#include "platform/engine/core/Subsystem.h"
#include "platform/engine/scene/TemplateLibrary.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/ui/UiDrawList.h"
#include "platform/engine/backend/os/UrlOpener.h"

namespace eng {

struct EngineConfig {
    std::filesystem::path scenesDir;
    // Where the stored settings live; empty keeps them in memory only (tests).
    std::filesystem::path dataDir;
    std::optional<std::uint32_t> seed;
    // Whether the game runs on a phone (Android or iOS), where steering and
    // the like come from the touch screen; a build for a phone says so itself.
    bool phone = kBuiltForPhone;
    // Where what is worked out once and kept between runs lives (navigation
    // meshes); empty works everything out afresh every time.
    std::filesystem::path cacheDir = {};

#if defined(__ANDROID__) || (defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
    static constexpr bool kBuiltForPhone = true;
#else
    static constexpr bool kBuiltForPhone = false;
#endif
};

// The running game: clocks, the active scene, input, stored settings and the
// subsystems. `frame` runs one frame in this order:
//
//   1. input: the subsystems' beginFrame (the desktop has written its events
//      into Input before the frame), then the clocks advance
//   2. starts of components that became active since the last frame
//   3. input, continued (subsystems' routeInput): the mouse pointer and each
//      touch reach the widget under them, as the last interface pass laid
//      them out; buttons call their bindings and touch sticks publish their
//      axes here, so a finger turns the view in the same frame as a mouse
//   4. physics steps of 0.02 s of scaled time, as many as the scaled time
//      allows (none at time scale 0); each step runs the components'
//      physics-step callbacks, the simulation, then the contacts it gathered
//   5. per-frame callbacks
//   6. timed routines and delayed calls whose time has come
//   7. after-frame callbacks, then the subsystems' late work
//   8. interface pass: widgets are laid out and drawn, and take no input
//   9. render
//  10. removals
//  11. a scene load asked for during the frame
class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    void setTimeScale(float scale);

    Input& input() { return input_; }
    Gui& gui() { return gui_; }
    UiDrawList& uiDrawList() { return uiDrawList_; }
    Settings& settings() { return *settings_; }
    const Settings& settings() const { return *settings_; }
    TemplateLibrary& templates() { return templates_; }
    const TemplateLibrary& templates() const { return templates_; }
    const std::filesystem::path& scenesDir() const { return config_.scenesDir; }
    const std::filesystem::path& cacheDir() const { return config_.cacheDir; }
    bool runningOnPhone() const { return config_.phone; }

    bool hasScene() const { return scene_ != nullptr; }
    Scene& scene() { return *scene_; }
    std::string activeSceneName() const { return scene_ ? scene_->name() : std::string(); }

    // Loads a scene from the scenes folder at the end of this frame. A faulty
    // file leaves the current scene running, with an error line.
    void loadScene(std::string name);
    // Loads at once; throws SceneError. For start-up and tests.
    void loadSceneNow(const std::string& name);
    // A scene built from an in-memory document; for tests and tools.
    void loadSceneFromJson(const std::string& name, const nlohmann::json& document);
    std::filesystem::path sceneFile(const std::string& name) const;
    // Builds every scene file of the scenes folder, and every template, without
    // running anything; throws SceneError for the first fault.
    void checkScenesFolder();
    // Scene names are plain words: they must not reach outside the folder.
    static bool isSceneName(std::string_view name);

    void frame(float unscaledDelta);
    int physicsStepsLastFrame() const { return physicsStepsLastFrame_; }

    void addSubsystem(std::unique_ptr<Subsystem> subsystem);
    template <class T> T* subsystem() const;

    // A service a kit hands the game through this engine, kept by its
    // interface type, so the engine names none of them and owns none: the
    // kit's own locator reads it back (and has the fallback for none).
    template <class T> void provide(T* service) { provided_[std::type_index(typeid(T))] = service; }
    template <class T> T* provided() const;
    UrlOpener& urlOpener() { return *urlOpener_; }
    void setUrlOpener(std::unique_ptr<UrlOpener> opener) { urlOpener_ = std::move(opener); }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    void advanceClocks(float unscaledDelta);
    void runPhysicsSteps();
    void runDueWork();
    void switchTo(std::unique_ptr<Scene> next);
    std::unique_ptr<Scene> buildScene(const std::string& name, const nlohmann::json& document,
                                      const std::filesystem::path& file);

    EngineConfig config_;
    Time time_;
    double physicsClock_ = 0.0;
    int physicsStepsLastFrame_ = 0;
    Input input_;
    Gui gui_;
    UiDrawList uiDrawList_;
    std::unique_ptr<Settings> settings_;
    TemplateLibrary templates_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::unique_ptr<Scene> scene_;
    std::optional<std::string> requestedScene_;
    std::unordered_map<std::type_index, void*> provided_;
    std::unique_ptr<UrlOpener> urlOpener_;
    bool quitRequested_ = false;
};

template <class T> T* Engine::subsystem() const
{
    for (const auto& s : subsystems_) {
        if (auto* t = dynamic_cast<T*>(s.get())) {
            return t;
        }
    }
    return nullptr;
}

template <class T> T* Engine::provided() const
{
    const auto found = provided_.find(std::type_index(typeid(T)));
    return found == provided_.end() ? nullptr : static_cast<T*>(found->second);
}

} // namespace eng
