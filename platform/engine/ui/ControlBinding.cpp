/*
 * Turns a binding written in scene data into a checked method call, and makes that call when a
 * control fires. Reading has two stages: the JSON is checked at once, while the target path is
 * left to a callback that finds the component, checks the argument against its method and only
 * then sets the target. Firing searches for the component again through the same receiver
 * function, so loading and calling follow one rule.
 */
#include "platform/engine/ui/ControlBinding.h"

#include <functional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Reflection.h"

namespace eng {

namespace {

std::string readText(const nlohmann::json& v, const char* key, bool required)
{
    const auto it = v.find(key);
    if (it == v.end()) {
        if (required) {
            throw FieldError(fmt::format("a binding needs \"{}\"", key));
        }
        return {};
    }
    // An empty text is refused even for an optional key, so an empty component after reading can
    // only mean the key was left out.
    if (!it->is_string() || it->get<std::string>().empty()) {
        throw FieldError(fmt::format("\"{}\" must be a non-empty text, found {}", key, it->dump()));
    }
    return it->get<std::string>();
}

// Whether the method can be called the way the binding will call it.
void checkArgument(const ControlBinding& b, const TypeInfo& type, const MethodInfo& method)
{
    const bool flag = b.arg && std::holds_alternative<bool>(*b.arg);
    const bool words = b.arg && std::holds_alternative<std::string>(*b.arg);
    if (flag && method.arg != ArgKind::Bool) {
        throw FieldError(fmt::format("{}.{} takes no true/false argument, but the binding gives {}", type.name(),
                                     b.method, describeValue(*b.arg)));
    }
    if (words && method.arg != ArgKind::String) {
        throw FieldError(fmt::format("{}.{} takes no text argument, but the binding gives {}", type.name(), b.method,
                                     describeValue(*b.arg)));
    }
    // With flags and texts ruled out, the argument left is a whole number, which a Float method
    // accepts as well as an Int one.
    if (b.arg && !flag && !words && method.arg != ArgKind::Int && method.arg != ArgKind::Float) {
        throw FieldError(fmt::format("{}.{} takes no whole-number argument, but the binding gives {}", type.name(),
                                     b.method, describeValue(*b.arg)));
    }
    // A Float method may go without an argument here, because the control can supply its own value
    // when it fires.
    if (!b.arg && method.arg != ArgKind::None && method.arg != ArgKind::Float) {
        throw FieldError(fmt::format("{}.{} needs an argument: add \"arg\"", type.name(), b.method));
    }
}

} // namespace

Component* ControlBinding::receiver(const GameObject& object) const
{
    if (!component.empty()) {
        // A named component is the only candidate: if it lacks the method, the search does not
        // move on to the others.
        Component* c = object.getComponent(component);
        return c && c->type().findMethod(method) ? c : nullptr;
    }
    for (const auto& c : object.components()) {
        if (!ComponentCalls::isRemoved(*c) && c->type().findMethod(method)) {
            return c.get();
        }
    }
    return nullptr;
}

void ControlBinding::invoke(std::optional<float> value) const
{
    GameObject* object = target.get();
    if (!object) {
        Log::error(fmt::format("a control's call of {} on '{}' is skipped: the object is gone", method, targetPath));
        return;
    }
    // Looked up at each call, since components may have been removed after the binding was
    // checked.
    Component* c = receiver(*object);
    if (!c) {
        Log::error(fmt::format("a control's call is skipped: '{}' has no component with a method {}", object->path(),
                               method));
        return;
    }
    Value argument;
    if (arg) {
        // The binding's own argument wins over the control's value. A slider at 0.5 bound with arg
        // 3 passes 3.
        argument = *arg;
    } else if (value && c->type().findMethod(method)->arg == ArgKind::Float) {
        argument = *value;
    }
    c->callMethod(method, argument);
}

void invokeAll(const std::vector<ControlBinding>& bindings, std::optional<float> value)
{
    // A call may change the list (a handler reloading a control); work on a copy.
    const std::vector<ControlBinding> calls = bindings;
    for (const ControlBinding& b : calls) {
        b.invoke(value);
    }
}

void FieldCodec<ControlBinding>::read(ControlBinding& m, const nlohmann::json& v, FieldContext& ctx)
{
    detail::expect(v.is_object(), "a binding {\"target\": ..., \"method\": ...}", v);
    for (const auto& [key, value] : v.items()) {
        if (key != "target" && key != "method" && key != "arg" && key != "component") {
            throw FieldError(fmt::format("a binding has no key \"{}\"", key));
        }
    }
    // Start from a blank binding, so keys left out keep nothing from an earlier read.
    m = ControlBinding{};
    m.targetPath = readText(v, "target", true);
    m.method = readText(v, "method", true);
    m.component = readText(v, "component", false);
    if (const auto a = v.find("arg"); a != v.end()) {
        if (a->is_boolean()) {
            m.arg = a->get<bool>();
        } else if (a->is_string()) {
            m.arg = a->get<std::string>();
        } else {
            std::int32_t number = 0;
            FieldCodec<std::int32_t>::read(number, *a, ctx);
            m.arg = number;
        }
    }
    if (!m.component.empty() && !TypeRegistry::instance().find(m.component)) {
        throw FieldError(fmt::format("there is no component type named '{}'", m.component));
    }
    // The callback holds this address, so the binding must stay where it is until the path has
    // been resolved.
    ControlBinding* binding = &m;
    ctx.resolveLater(m.targetPath, [binding](GameObject& o) {
        Component* c = binding->receiver(o);
        if (!c) {
            // Tells a missing named component apart from one that is there but has no such method.
            if (!binding->component.empty() && !o.getComponent(binding->component)) {
                throw FieldError(fmt::format("'{}' has no {} component", o.path(), binding->component));
            }
            throw FieldError(fmt::format("'{}' has no component with a method {}", o.path(), binding->method));
        }
        checkArgument(*binding, c->type(), *c->type().findMethod(binding->method));
        binding->target = o;
    });
}

} // namespace eng
