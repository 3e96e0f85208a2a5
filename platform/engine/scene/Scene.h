#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/OverriddenCallbacks.h"
#include "platform/engine/core/Scheduler.h"

namespace eng {

class Engine;
class Gui;
struct TemplateRef;

// The objects of one loaded scene, with their timed work. While the engine
// walks the components, new components wait in a queue and removals are
// only marked; both are applied at the engine's set points.
class Scene {
public:
    Scene(Engine& engine, std::string name, std::filesystem::path sourceFile);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return *engine_; }
    const std::string& name() const { return name_; }
    const std::filesystem::path& sourceFile() const { return sourceFile_; }
    bool isLive() const { return live_; }

    // A new empty object; active at once when the scene is running.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // A copy of a template, named "<name>(Clone)". Returns nullptr, with an
    // error line, when the template is missing or its data does not resolve.
    GameObject* instantiate(const TemplateRef& tmpl, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);
    GameObject* instantiate(std::string_view templateName, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);

    // Removal happens at the end of the frame (or after `delay` seconds of
    // game time); until then the object still answers lookups by pointer.
    // From then on every ObjectRef and ComponentRef to it, to anything
    // below it or to a removed component reads as none.
    void destroy(GameObject& object, float delay = 0.0f);
    void destroy(Component& component);

    // Lookups find active objects only. `find` takes a name or a path "A/B".
    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    // Any object, active or not, by its full path from the root.
    GameObject* findPath(std::string_view path) const;
    template <class T> T* findComponent() const;
    template <class T> std::vector<T*> findComponents() const;

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // Every object made for this scene and not yet freed: live, waiting for
    // removal, or still being built.
    std::size_t objectCount() const { return objectCount_; }
    Scheduler& scheduler() { return scheduler_; }

    // --- used by the engine and the loader ---
    GameObject& addRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> releaseRoot(GameObject& object);
    // Makes a built tree part of the running scene and runs its callbacks.
    void bringLive(GameObject& object);
    void goLive();
    void registerComponent(Component& component);
    void queueStart(Component& component);
    void runStarts();
    // The live components whose type overrides that callback, in the order
    // they joined; those that join meanwhile wait for the next pass.
    void forEachComponent(FrameCallback pass, void (*call)(Component&));
    void forEachInterface(Gui& gui);
    std::vector<Component*> liveComponents() const;
    void applyRemovals();
    void unload();

private:
    friend class GameObject; // keeps objectCount_

    void visit(const std::function<bool(GameObject&)>& fn) const;
    void mergeNewComponents();
    std::vector<Component*>& listenersOf(FrameCallback pass);
    void removeNow(GameObject& object);
    void collectRemoval(GameObject& object, std::vector<Component*>& gone);

    Engine* engine_;
    std::size_t objectCount_ = 0;
    std::string name_;
    std::filesystem::path sourceFile_;
    bool live_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;
    std::vector<Component*> newComponents_;
    // components_ again, split by the passes each type overrides (bit order).
    std::array<std::vector<Component*>, 4> listeners_;
    std::vector<Component*> toStart_;
    std::vector<GameObject*> pendingRemovals_;
    std::vector<Component*> pendingComponentRemovals_;
    Scheduler scheduler_;
};

template <class T> T* Scene::findComponent() const
{
    T* found = nullptr;
    visit([&](GameObject& o) {
        if (o.activeInHierarchy()) {
            found = o.getComponent<T>();
        }
        return found == nullptr;
    });
    return found;
}

template <class T> std::vector<T*> Scene::findComponents() const
{
    std::vector<T*> out;
    visit([&](GameObject& o) {
        if (o.activeInHierarchy()) {
            for (T* t : o.getComponents<T>()) {
                out.push_back(t);
            }
        }
        return true;
    });
    return out;
}

} // namespace eng
