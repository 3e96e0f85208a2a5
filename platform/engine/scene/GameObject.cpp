/*
 * Keeps the scene tree consistent while objects are switched on and off, moved and given
 * components. Ownership runs down through unique_ptr and parent_ points back up, so each move has
 * to update both sides. Callbacks run for live objects and are driven by changes of the effective
 * state, which depends on the object and all its ancestors. Because callbacks may change the tree,
 * the loops go by index and check the state again after calling out. Two shared version counters
 * tell caches elsewhere when structure or activity has changed.
 */
#include "platform/engine/scene/GameObject.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Scene.h"

namespace eng {

GameObject::GameObject(Scene& scene, std::string name)
    : transform_(*this), scene_(&scene), name_(std::move(name))
{
    // Balanced by the destructor, so the scene's count covers objects not yet placed in the tree
    // too; ObjectBuilder checks its size limit against it.
    ++scene_->objectCount_;
}

GameObject::~GameObject() { --scene_->objectCount_; }

void GameObject::setLayer(int layer)
{
    if (layer < 0 || layer > 31) {
        Log::error(fmt::format("'{}': layer {} is outside 0 to 31; kept {}", path(), layer, layer_));
        return;
    }
    layer_ = layer;
}

bool GameObject::activeInHierarchy() const
{
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->active_) {
            return false;
        }
    }
    return true;
}

void GameObject::setActive(bool active)
{
    if (active == active_) {
        return;
    }
    // The effective state is compared before and after the flag changes. Under an inactive parent
    // both are false, so the flag is stored but no callback runs.
    const bool was = activeInHierarchy();
    active_ = active;
    ++activityVersion_;
    const bool now = activeInHierarchy();
    if (live_ && was != now) {
        propagateActivation(now);
    }
}

void GameObject::propagateActivation(bool becameActive)
{
    // Callbacks may add components; walk the ones that were here.
    const std::size_t count = components_.size();
    // An index is used because a component added by a callback may reallocate the vector and would
    // invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = *components_[i];
        if (ComponentCalls::isRemoved(c)) {
            continue;
        }
        if (becameActive) {
            if (!activeInHierarchy()) {
                break; // a callback switched us off again
            }
            // A component that was added while its object was inactive gets its created callback
            // here, on the first activation, and before enabled.
            if (!ComponentCalls::isCreated(c)) {
                ComponentCalls::created(c);
            }
            if (c.enabled()) {
                ComponentCalls::enabled(c);
                scene_->queueStart(c);
            }
        } else if (c.enabled() && ComponentCalls::isCreated(c)) {
            // A component that was never created, or is itself disabled, gets no disabled
            // callback.
            ComponentCalls::disabled(c);
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        GameObject& child = *children_[i];
        // A child that is switched off itself shields its subtree, whose effective state does not
        // change.
        if (child.active_) {
            child.propagateActivation(becameActive);
        }
    }
}

GameObject* GameObject::child(std::string_view name) const
{
    for (const auto& c : children_) {
        if (c->name_ == name) {
            return c.get();
        }
    }
    return nullptr;
}

GameObject* GameObject::findChild(std::string_view path) const
{
    const GameObject* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        // For "A/B" the first pass takes "A" and leaves "B"; the second finds no slash, takes the
        // rest and ends the loop. An empty path gives this object itself.
        const std::string_view part = path.substr(0, slash);
        at = at->child(part);
        if (!at) {
            return nullptr;
        }
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

std::unique_ptr<GameObject> GameObject::detachChild(GameObject& child)
{
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) {
        return nullptr;
    }
    // Ownership is moved out before the erase, which then removes an empty slot and does not
    // destroy the child.
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    ++structureVersion_;
    return owned;
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays)
{
    if (parent == parent_) {
        return;
    }
    // The walk starts at the new parent itself, so making an object its own parent is refused as
    // well.
    for (const GameObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::error(fmt::format("'{}' cannot become a child of its own descendant", path()));
            return;
        }
    }
    // The world pose and activity depend on the old ancestors, so they are read before the object
    // is detached.
    const Vec3 worldPos = transform_.position();
    const Quat worldRot = transform_.rotation();
    const bool was = activeInHierarchy();

    std::unique_ptr<GameObject> self =
        parent_ ? parent_->detachChild(*this) : scene_->releaseRoot(*this);
    // Neither the parent nor the scene handed over ownership, so the move stops before anything is
    // attached.
    if (!self) {
        return;
    }
    ++structureVersion_;
    if (parent) {
        self->parent_ = parent;
        parent->children_.push_back(std::move(self));
    } else {
        scene_->addRoot(std::move(self));
    }
    // Position and rotation are put back in world terms; the scale is not touched here.
    if (worldPositionStays) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
    }
    const bool now = activeInHierarchy();
    if (live_ && was != now) {
        propagateActivation(now);
    }
}

std::string GameObject::path() const
{
    std::string out = name_;
    for (const GameObject* p = parent_; p; p = p->parent_) {
        out = p->name_ + "/" + out;
    }
    return out;
}

GameObject& GameObject::root()
{
    GameObject* o = this;
    while (o->parent_) {
        o = o->parent_;
    }
    return *o;
}

Component* GameObject::addComponent(const TypeInfo& type) { return addComponentObject(type.create()); }

Component* GameObject::addComponentObject(std::unique_ptr<Component> component)
{
    Component& c = *component;
    // Attached to its object before registration and callbacks, so these can already reach it. On
    // an object that is not live no callback runs, which lets ObjectBuilder fill the fields first.
    ComponentCalls::attach(c, *this);
    components_.push_back(std::move(component));
    contactCallbacks_ |= c.type().contactCallbacks();
    ++structureVersion_;
    if (live_) {
        scene_->registerComponent(c);
        if (activeInHierarchy()) {
            ComponentCalls::created(c);
            // The created callback may have switched the object or the component off, so both are
            // checked again.
            if (c.enabled() && activeInHierarchy()) {
                ComponentCalls::enabled(c);
                scene_->queueStart(c);
            }
        }
    }
    return &c;
}

Component* GameObject::getComponent(std::string_view typeName) const
{
    for (const auto& c : components_) {
        // Matches the exact registered name, unlike the template version, whose dynamic_cast also
        // accepts derived types.
        if (!ComponentCalls::isRemoved(*c) && c->type().name() == typeName) {
            return c.get();
        }
    }
    return nullptr;
}

int GameObject::sendMessage(std::string_view method, const Value& arg)
{
    if (!activeInHierarchy()) {
        return 0;
    }
    int received = 0;
    // Components added by a called method do not receive this message. Whether a component is
    // enabled is not considered here.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = *components_[i];
        if (ComponentCalls::isRemoved(c) || !c.type().findMethod(method)) {
            continue;
        }
        c.callMethod(method, arg);
        ++received;
    }
    return received;
}

int GameObject::sendMessageUpwards(std::string_view method, const Value& arg)
{
    int received = 0;
    for (GameObject* o = this; o; o = o->parent_) {
        // Each object checks its own activity, so a switched-off object receives nothing while its
        // active ancestors still do.
        received += o->sendMessage(method, arg);
    }
    return received;
}

} // namespace eng
