#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>

#include "platform/engine/scene/FieldCodec.h"
#include "platform/engine/scene/OverriddenCallbacks.h"

namespace eng {

// Describes one component type to the registry: its fields, and the methods
// that scene data, messages and delayed calls may reach by name.
template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M> TypeBuilder& field(std::string name, M T::*member)
    {
        info_.addField(FieldInfo{std::move(name), std::string(FieldCodec<M>::name()),
                                 [member](Component& c, const nlohmann::json& v, FieldContext& ctx) {
                                     FieldCodec<M>::read(static_cast<T&>(c).*member, v, ctx);
                                 }});
        return *this;
    }

    // A field the type takes over from a base class of its own, so that a
    // type which only adds to another registers the fields it shares by name.
    template <class M, class Base>
        requires(!std::is_same_v<Base, T> && std::is_base_of_v<Base, T>)
    TypeBuilder& field(std::string name, M Base::*member)
    {
        return field(std::move(name), static_cast<M T::*>(member));
    }

    // A field whose value must also pass `check`, which throws FieldError when it does not.
    template <class M, class Check> TypeBuilder& field(std::string name, M T::*member, Check check)
    {
        info_.addField(FieldInfo{std::move(name), std::string(FieldCodec<M>::name()),
                                 [member, check](Component& c, const nlohmann::json& v, FieldContext& ctx) {
                                     FieldCodec<M>::read(static_cast<T&>(c).*member, v, ctx);
                                     check(static_cast<const T&>(c).*member);
                                 }});
        return *this;
    }

    TypeBuilder& method(std::string name, void (T::*fn)())
    {
        return add(std::move(name), ArgKind::None, [fn](T& t, const Value& v) {
            if (!std::holds_alternative<std::monostate>(v)) {
                return false;
            }
            (t.*fn)();
            return true;
        });
    }

    TypeBuilder& method(std::string name, void (T::*fn)(int))
    {
        return add(std::move(name), ArgKind::Int, [fn](T& t, const Value& v) {
            const auto i = valueAsInt(v);
            if (i) {
                (t.*fn)(*i);
            }
            return i.has_value();
        });
    }

    TypeBuilder& method(std::string name, void (T::*fn)(float))
    {
        return add(std::move(name), ArgKind::Float, [fn](T& t, const Value& v) {
            const auto f = valueAsFloat(v);
            if (f) {
                (t.*fn)(*f);
            }
            return f.has_value();
        });
    }

    TypeBuilder& method(std::string name, void (T::*fn)(bool))
    {
        return add(std::move(name), ArgKind::Bool, [fn](T& t, const Value& v) {
            const bool* b = std::get_if<bool>(&v);
            if (b) {
                (t.*fn)(*b);
            }
            return b != nullptr;
        });
    }

    TypeBuilder& method(std::string name, void (T::*fn)(const std::string&))
    {
        return add(std::move(name), ArgKind::String, [fn](T& t, const Value& v) {
            const std::string* s = std::get_if<std::string>(&v);
            if (s) {
                (t.*fn)(*s);
            }
            return s != nullptr;
        });
    }

    TypeBuilder& method(std::string name, void (T::*fn)(GameObject*))
    {
        return add(std::move(name), ArgKind::Object, [fn](T& t, const Value& v) {
            // An object removed since the call was asked for arrives as nullptr.
            const ObjectRef* o = std::get_if<ObjectRef>(&v);
            if (o) {
                (t.*fn)(o->get());
            }
            return o != nullptr;
        });
    }

    // Inputs the type reads by names fixed in its code.
    TypeBuilder& readsInput(InputKind kind, std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            info_.addInputUse(
                InputUse{kind, std::nullopt, [fixed = std::string(name)](const Component&) { return fixed; }});
        }
        return *this;
    }

    // A text field naming an input the type reads: a field of kind "input name".
    TypeBuilder& inputField(std::string name, std::string T::*member, InputKind kind)
    {
        field(std::move(name), member);
        info_.addInputUse(InputUse{kind, std::nullopt, nameIn(member)});
        return *this;
    }

    // A text field naming the axis a touch control of this type publishes.
    TypeBuilder& publishedInputField(std::string name, std::string T::*member, TouchControl control)
    {
        field(std::move(name), member);
        info_.addInputUse(InputUse{InputKind::Axis, control, nameIn(member)});
        return *this;
    }

private:
    static std::function<std::string(const Component&)> nameIn(std::string T::*member)
    {
        return [member](const Component& c) { return static_cast<const T&>(c).*member; };
    }

    template <class F> TypeBuilder& add(std::string name, ArgKind arg, F call)
    {
        info_.addMethod(MethodInfo{std::move(name), arg, [call](Component& c, const Value& v) {
                                       return call(static_cast<T&>(c), v);
                                   }});
        return *this;
    }

    TypeInfo& info_;
};

// Registers T under its scene-file name from a static object in T's .cpp:
//
//     const eng::Registration<GameController> registration("GameController",
//         [](eng::TypeBuilder<GameController>& t) { t.method("StopTime", &GameController::StopTime); });
template <class T> struct Registration {
    Registration(std::string name, const std::function<void(TypeBuilder<T>&)>& describe = {})
    {
        TypeInfo& info = TypeRegistry::instance().add(
            TypeInfo(std::move(name), std::type_index(typeid(T)), [] { return std::make_unique<T>(); }));
        info.setContactCallbacks(contactCallbacksOf<T>());
        info.setFrameCallbacks(frameCallbacksOf<T>());
        TypeBuilder<T> builder(info);
        if (describe) {
            describe(builder);
        }
    }
};

} // namespace eng
