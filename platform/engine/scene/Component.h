#pragma once

#include <string>
#include <string_view>

#include "platform/engine/scene/Referent.h"
#include "platform/engine/core/Routine.h"
#include "platform/engine/core/Value.h"

namespace eng {

class Collider;
class Engine;
class GameObject;
class Gui;
class Scene;
class Transform;
class TypeInfo;
struct Collision;
struct Time;
template <class T> class ComponentRef;

// A piece of behaviour attached to a scene object. The engine calls the
// protected callbacks below; the frame order is written down in Engine.cpp.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;
    const Time& time() const;
    const TypeInfo& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T> T* getComponent() const;

    // Timed routines belong to this component: they end when it is removed,
    // and `stopRoutine` cancels every routine started under that name.
    void startRoutine(std::string name, Routine routine);
    void stopRoutine(std::string_view name);
    void stopAllRoutines();

    // Delayed calls of a registered method by name, in game time.
    void invoke(std::string method, float delay);
    void invokeRepeating(std::string method, float delay, float rate);
    void cancelInvoke(std::string_view method);
    void cancelAllInvokes();
    bool isInvoking(std::string_view method) const;

    // Calls a registered method by name. Returns false, and logs an error
    // naming the object, when there is none or the argument does not fit.
    bool callMethod(std::string_view method, const Value& arg = {});

    // A fault of the level data found at run time: an error line naming the
    // scene file, this object's path and the problem. The caller skips the step.
    void reportFault(const std::string& problem) const;

protected:
    virtual void onCreated() {}  // once, when its object is first active
    virtual void onStarted() {}  // once, before its first frame
    virtual void onFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onAfterFrame() {}
    virtual void onEnabled() {}
    virtual void onDisabled() {}
    virtual void onRemoved() {}  // before it is freed, if it was ever created
    virtual void onTriggerEntered(Collider&) {}
    virtual void onTriggerStayed(Collider&) {}
    virtual void onTriggerExited(Collider&) {}
    virtual void onCollisionEntered(const Collision&) {}
    virtual void onInterface(Gui&) {}

private:
    friend class ComponentCalls;
    friend class GameObject;
    friend class ObjectBuilder;
    friend class TypeInfo;
    template <class T> friend class ComponentRef;

    void setType(const TypeInfo& type) { type_ = &type; }

    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool removed_ = false;
    Referent referent_;
};

// The engine's door to the callbacks, so that components keep them protected.
class ComponentCalls {
public:
    static void created(Component& c);
    static void started(Component& c);
    static void frame(Component& c) { c.onFrame(); }
    static void physicsStep(Component& c) { c.onPhysicsStep(); }
    static void afterFrame(Component& c) { c.onAfterFrame(); }
    static void enabled(Component& c) { c.onEnabled(); }
    static void disabled(Component& c) { c.onDisabled(); }
    static void removed(Component& c);
    static void triggerEntered(Component& c, Collider& other) { c.onTriggerEntered(other); }
    static void triggerStayed(Component& c, Collider& other) { c.onTriggerStayed(other); }
    static void triggerExited(Component& c, Collider& other) { c.onTriggerExited(other); }
    static void collisionEntered(Component& c, const Collision& hit) { c.onCollisionEntered(hit); }
    static void interface(Component& c, Gui& gui) { c.onInterface(gui); }

    static bool isCreated(const Component& c) { return c.created_; }
    static bool isStarted(const Component& c) { return c.started_; }
    static bool isRemoved(const Component& c) { return c.removed_; }
    // References to it read as none from here on.
    static void markRemoved(Component& c)
    {
        c.removed_ = true;
        c.referent_.cut();
    }
    static void attach(Component& c, GameObject& owner) { c.owner_ = &owner; }
};

} // namespace eng

#include "platform/engine/scene/GameObject.h"

template <class T> T* eng::Component::getComponent() const
{
    return owner_->getComponent<T>();
}
