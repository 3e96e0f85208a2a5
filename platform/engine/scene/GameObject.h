#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/scene/Referent.h"
#include "platform/engine/scene/Reflection.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/core/Value.h"

namespace eng {

class Component;
class Scene;

// A node of the scene tree: a name, a tag, a physics layer (0-31), an active
// flag, a transform, children and components. It owns its children and its
// components; the scene owns the roots.
class alignas(64) GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Scene& scene() const { return *scene_; }
    const std::string& name() const { return name_; }
    void setName(std::string name)
    {
        name_ = std::move(name);
        ++structureVersion_; // paths lead elsewhere now
    }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer); // clamped to 0..31 by the caller's contract; checked here

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    // Activation runs the created/enabled/disabled callbacks of the whole
    // subtree whose effective state changes.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* child(std::string_view name) const;
    // Finds a descendant by a relative path "A/B/C"; inactive objects included.
    GameObject* findChild(std::string_view path) const;
    void setParent(GameObject* parent, bool worldPositionStays = true);
    // "Root/Child/Leaf", for messages and errors.
    std::string path() const;
    GameObject& root();
    // Grows whenever any object gains or loses a component, changes parent
    // or is renamed, so lookups through the hierarchy can be kept until it
    // moves on.
    static std::uint64_t structureVersion() { return structureVersion_; }
    // Grows whenever an object is switched on or off or a component enabled
    // or disabled, so what is gathered from the active part of the tree (the
    // interface's widgets) can be kept until it moves on.
    static std::uint64_t activityVersion() { return activityVersion_; }

    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    template <class T> T* getComponentInParent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* addComponent();
    Component* addComponent(const TypeInfo& type);
    Component* getComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The contact callbacks (ContactCallback bits) any of its components may
    // override; removing a component leaves its bits, which only costs a visit.
    std::uint8_t contactCallbacks() const { return contactCallbacks_; }

    // Calls the method of that name on every component of this object that
    // has one (and of its ancestors for sendMessageUpwards). Returns how many
    // components received it.
    int sendMessage(std::string_view method, const Value& arg = {});
    int sendMessageUpwards(std::string_view method, const Value& arg = {});

    bool isRemovalPending() const { return removalPending_; }
    // Part of the running scene: its callbacks run.
    bool isLive() const { return live_; }

private:
    friend class Component;
    friend class Scene;
    friend class ObjectBuilder;
    friend class ObjectRef;

    void propagateActivation(bool becameActive);
    Component* addComponentObject(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> detachChild(GameObject& child);

    // Walks up the tree (world poses, activity, removal) read the transform,
    // the parent and the flags of every object on the way, so those share the
    // first cache line. Contact callbacks read the tag and the components
    // next; the children and the name, which few passes read, come last.
    Transform transform_;
    GameObject* parent_ = nullptr;
    int layer_ = 0;
    bool active_ = true;
    bool live_ = false; // part of the running scene: callbacks run
    bool removalPending_ = false;
    std::uint8_t contactCallbacks_ = 0;
    std::string tag_ = "Untagged";
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::string name_;
    // Last, so that references read as none before the children and
    // components are freed.
    Referent referent_;
    static inline std::uint64_t structureVersion_ = 1;
    static inline std::uint64_t activityVersion_ = 1;
};

} // namespace eng

#include "platform/engine/scene/Component.h"

template <class T> T* eng::GameObject::getComponent() const
{
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !ComponentCalls::isRemoved(*c)) {
            return t;
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> eng::GameObject::getComponents() const
{
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !ComponentCalls::isRemoved(*c)) {
            out.push_back(t);
        }
    }
    return out;
}

template <class T> T* eng::GameObject::getComponentInParent() const
{
    for (const GameObject* o = this; o; o = o->parent_) {
        if (T* t = o->getComponent<T>()) {
            return t;
        }
    }
    return nullptr;
}

template <class T> T* eng::GameObject::getComponentInChildren(bool includeInactive) const
{
    if (!includeInactive && !activeInHierarchy()) {
        return nullptr;
    }
    if (T* t = getComponent<T>()) {
        return t;
    }
    for (const auto& child : children_) {
        if (T* t = child->getComponentInChildren<T>(includeInactive)) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> eng::GameObject::getComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) {
        return out;
    }
    for (T* t : getComponents<T>()) {
        out.push_back(t);
    }
    for (const auto& child : children_) {
        for (T* t : child->getComponentsInChildren<T>(includeInactive)) {
            out.push_back(t);
        }
    }
    return out;
}

template <class T> T* eng::GameObject::addComponent()
{
    const TypeInfo* type = TypeRegistry::instance().find(std::type_index(typeid(T)));
    if (!type) {
        throw std::logic_error("component type is not registered");
    }
    return static_cast<T*>(addComponent(*type));
}
