#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/input/InputUse.h"
#include "platform/engine/core/Value.h"

namespace eng {

class Component;
class GameObject;
class TemplateLibrary;

// Thrown by a field reader when scene data does not fit the field; the loader
// adds the file and the object path.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a field reader may ask of the loader: object references resolve after
// the whole tree exists, templates must exist already.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // `assign` runs once the tree is built, with the object at `path`; a
    // missing object is reported by the loader and `assign` never runs.
    virtual void resolveLater(std::string path, std::function<void(GameObject&)> assign) = 0;
    virtual const TemplateLibrary& templates() const = 0;
};

struct FieldInfo {
    std::string name;
    std::string typeName; // for error messages: "float", "object", "array of object", ...
    std::function<void(Component&, const nlohmann::json&, FieldContext&)> read;
};

enum class ArgKind { None, Bool, Int, Float, String, Object };

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    // Returns false when the argument does not fit the method.
    std::function<bool(Component&, const Value&)> call;
};

// Everything the scene loader, messages, delayed calls and control bindings
// know about one component type.
class TypeInfo {
public:
    TypeInfo(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> make);

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    std::unique_ptr<Component> create() const;

    const FieldInfo* findField(std::string_view name) const;
    const MethodInfo* findMethod(std::string_view name) const;
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<MethodInfo>& methods() const { return methods_; }

    // Which contact callbacks (ContactCallback bits) the type overrides.
    std::uint8_t contactCallbacks() const { return contactCallbacks_; }
    void setContactCallbacks(std::uint8_t callbacks) { contactCallbacks_ = callbacks; }
    // Which of the scene's passes (FrameCallback bits) it overrides.
    std::uint8_t frameCallbacks() const { return frameCallbacks_; }
    void setFrameCallbacks(std::uint8_t callbacks) { frameCallbacks_ = callbacks; }

    void addField(FieldInfo field) { fields_.push_back(std::move(field)); }
    void addMethod(MethodInfo method) { methods_.push_back(std::move(method)); }

    // The named inputs the type reads or publishes, checked when a scene loads.
    const std::vector<InputUse>& inputUses() const { return inputUses_; }
    void addInputUse(InputUse use) { inputUses_.push_back(std::move(use)); }

private:
    std::string name_;
    std::type_index type_;
    std::function<std::unique_ptr<Component>()> make_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    std::vector<InputUse> inputUses_;
    std::uint8_t contactCallbacks_ = 0xff; // until told, it may listen to any
    std::uint8_t frameCallbacks_ = 0xff;
};

// All registered component types, by scene-file name and by C++ type.
class TypeRegistry {
public:
    static TypeRegistry& instance();

    TypeInfo& add(TypeInfo info);
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    std::vector<std::string> names() const;

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
};

} // namespace eng
