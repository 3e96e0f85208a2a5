/*
 * Gives a component its way to the object, scene and engine around it, and carries out its
 * switching on and off, its timed calls and its calls by method name. Everything is reached
 * through the owner, so a component must be attached before these are used, and timed work is
 * handed to the scene's scheduler. The created and removed flags decide which callbacks may still
 * run.
 */
#include "platform/engine/scene/Component.h"

#include <fmt/format.h>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneError.h"

namespace eng {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
Engine& Component::engine() const { return owner_->scene().engine(); }
const Time& Component::time() const { return engine().time(); }

void Component::setEnabled(bool enabled)
{
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    // Counted even when the object is inactive and no callback follows.
    ++GameObject::activityVersion_;
    if (removed_ || !owner_->isLive() || !owner_->activeInHierarchy()) {
        return;
    }
    if (enabled) {
        // A component that was disabled until now may not have been created yet; onCreated has to
        // come before its first onEnabled.
        if (!created_) {
            ComponentCalls::created(*this);
        }
        onEnabled();
        scene().queueStart(*this);
    } else if (created_) {
        // One that was never created gets no onDisabled either.
        onDisabled();
    }
}

bool Component::isActiveAndEnabled() const
{
    return enabled_ && !removed_ && owner_->activeInHierarchy();
}

void Component::startRoutine(std::string name, Routine routine)
{
    scene().scheduler().startRoutine(*this, std::move(name), std::move(routine), time());
}

void Component::stopRoutine(std::string_view name) { scene().scheduler().stopRoutines(*this, name); }
void Component::stopAllRoutines() { scene().scheduler().stopAllRoutines(*this); }

void Component::invoke(std::string method, float delay)
{
    scene().scheduler().invoke(*this, std::move(method), delay, 0.0f, time());
}

void Component::invokeRepeating(std::string method, float delay, float rate)
{
    scene().scheduler().invoke(*this, std::move(method), delay, rate, time());
}

void Component::cancelInvoke(std::string_view method)
{
    // An empty name is how cancelAllInvokes asks for everything, so here it must not reach the
    // scheduler.
    if (!method.empty()) {
        scene().scheduler().cancelInvokes(*this, method);
    }
}

void Component::cancelAllInvokes() { scene().scheduler().cancelInvokes(*this, {}); }

bool Component::isInvoking(std::string_view method) const
{
    return owner_->scene().scheduler().isInvoking(*this, method);
}

bool Component::callMethod(std::string_view method, const Value& arg)
{
    const MethodInfo* info = type_->findMethod(method);
    if (!info) {
        Log::error(fmt::format("'{}': {} has no method '{}'", owner_->path(), type_->name(), method));
        return false;
    }
    if (!info->call(*this, arg)) {
        Log::error(fmt::format("'{}': {}.{} cannot take {}", owner_->path(), type_->name(), method,
                               describeValue(arg)));
        return false;
    }
    return true;
}

void Component::reportFault(const std::string& problem) const
{
    // The SceneError is built only for its wording and is not thrown, so the caller carries on.
    Log::error(SceneError(scene().sourceFile().string(), owner_->path(), type_->name() + ": " + problem).what());
}

void ComponentCalls::created(Component& c)
{
    // Set before the callback, so that a setEnabled call made inside onCreated does not create the
    // component a second time.
    c.created_ = true;
    c.onCreated();
}

void ComponentCalls::started(Component& c)
{
    c.started_ = true;
    c.onStarted();
}

void ComponentCalls::removed(Component& c)
{
    if (c.created_) {
        c.onRemoved();
    }
}

} // namespace eng
