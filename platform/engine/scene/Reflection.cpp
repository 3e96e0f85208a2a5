/*
 * Keeps the registered component types and finds them by name or C++ type. A type is added once,
 * then described through the reference add returns. Lookups scan linearly and give nullptr on a
 * miss.
 */
#include "platform/engine/scene/Reflection.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/scene/Component.h"

namespace eng {

TypeInfo::TypeInfo(std::string name, std::type_index type,
                   std::function<std::unique_ptr<Component>()> make)
    : name_(std::move(name)), type_(type), make_(std::move(make))
{
}

std::unique_ptr<Component> TypeInfo::create() const
{
    auto component = make_();
    component->setType(*this);
    return component;
}

const FieldInfo* TypeInfo::findField(std::string_view name) const
{
    auto it = std::find_if(fields_.begin(), fields_.end(),
                           [&](const FieldInfo& f) { return f.name == name; });
    // Points into the vector, so a later addField can invalidate it.
    return it == fields_.end() ? nullptr : &*it;
}

const MethodInfo* TypeInfo::findMethod(std::string_view name) const
{
    auto it = std::find_if(methods_.begin(), methods_.end(),
                           [&](const MethodInfo& m) { return m.name == name; });
    return it == methods_.end() ? nullptr : &*it;
}

TypeRegistry& TypeRegistry::instance()
{
    // Built on the first call, so static Registration objects can add to it whatever order their
    // files initialize in.
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::add(TypeInfo info)
{
    // Refuses both a name already taken and a C++ type registered under a second name.
    if (find(info.name()) || find(info.type())) {
        throw std::logic_error("component type registered twice: " + info.name());
    }
    // Each TypeInfo has its own allocation, so references handed out survive the vector growing.
    types_.push_back(std::make_unique<TypeInfo>(std::move(info)));
    return *types_.back();
}

const TypeInfo* TypeRegistry::find(std::string_view name) const
{
    for (const auto& t : types_) {
        if (t->name() == name) {
            return t.get();
        }
    }
    return nullptr;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const
{
    for (const auto& t : types_) {
        if (t->type() == type) {
            return t.get();
        }
    }
    return nullptr;
}

std::vector<std::string> TypeRegistry::names() const
{
    std::vector<std::string> out;
    for (const auto& t : types_) {
        out.push_back(t->name());
    }
    // Registration order can vary with static initialization across files; sorting makes the list
    // predictable.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace eng
