/*
 * Turns JSON values into typed fields, with the reader picked at compile time by the field's type;
 * a type with no specialisation does not compile. Larger readers build on smaller ones:
 * enumerations on the integer reader, arrays on their element's reader, vectors and rotations on
 * the number helpers. Plain values are stored during read, while object and component references
 * leave a callback with the FieldContext that fills them in later. Such a field must stay at the
 * same address until then.
 */
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentRef.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/TemplateLibrary.h"

namespace eng {

// How a field of C++ type M is read from scene data. Each reader checks the
// JSON type and throws FieldError with a plain description when it differs.
template <class M, class Enable = void> struct FieldCodec;

namespace detail {

inline void expect(bool ok, const char* wanted, const nlohmann::json& v)
{
    // The message quotes the JSON found: true where a float belongs gives "expected a number,
    // found true".
    if (!ok) {
        throw FieldError(fmt::format("expected {}, found {}", wanted, v.dump()));
    }
}

inline float readNumber(const nlohmann::json& v)
{
    // Accepts whole numbers as well as fractions, so 1 reads as 1.0.
    expect(v.is_number(), "a number", v);
    return v.get<float>();
}

template <int N> std::array<float, N> readNumbers(const nlohmann::json& v, const char* wanted)
{
    // The count must match exactly; a three-number field refuses two or four. Callers assign their
    // field only after this returns, so a bad entry leaves the old value in place.
    expect(v.is_array() && v.size() == N, wanted, v);
    std::array<float, N> out{};
    for (int i = 0; i < N; ++i) {
        out[static_cast<std::size_t>(i)] = readNumber(v[static_cast<std::size_t>(i)]);
    }
    return out;
}

} // namespace detail

template <> struct FieldCodec<bool> {
    static const char* name() { return "bool"; }
    static void read(bool& m, const nlohmann::json& v, FieldContext&)
    {
        detail::expect(v.is_boolean(), "true or false", v);
        m = v.get<bool>();
    }
};

template <> struct FieldCodec<std::int32_t> {
    static const char* name() { return "int"; }
    static void read(std::int32_t& m, const nlohmann::json& v, FieldContext&)
    {
        // Goes by how the number is written: 3 passes, but 3.0 is a floating-point value in JSON
        // and is refused.
        detail::expect(v.is_number_integer(), "a whole number", v);
        // Read at 64 bits first, so that 2147483648, one past the largest 32-bit value, is
        // reported instead of being cut down to a negative number.
        const auto wide = v.get<std::int64_t>();
        if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max()) {
            throw FieldError(fmt::format("{} does not fit a 32-bit integer", wide));
        }
        m = static_cast<std::int32_t>(wide);
    }
};

template <> struct FieldCodec<float> {
    static const char* name() { return "float"; }
    static void read(float& m, const nlohmann::json& v, FieldContext&) { m = detail::readNumber(v); }
};

template <> struct FieldCodec<std::string> {
    static const char* name() { return "text"; }
    static void read(std::string& m, const nlohmann::json& v, FieldContext&)
    {
        detail::expect(v.is_string(), "a text", v);
        m = v.get<std::string>();
    }
};

template <> struct FieldCodec<Vec3> {
    static const char* name() { return "vector"; }
    static void read(Vec3& m, const nlohmann::json& v, FieldContext&)
    {
        const auto n = detail::readNumbers<3>(v, "[x, y, z]");
        m = Vec3(n[0], n[1], n[2]);
    }
};

template <> struct FieldCodec<Vec2> {
    static const char* name() { return "vector2"; }
    static void read(Vec2& m, const nlohmann::json& v, FieldContext&)
    {
        const auto n = detail::readNumbers<2>(v, "[x, y]");
        m = Vec2(n[0], n[1]);
    }
};

// Rotations are written as Euler angles in degrees.
template <> struct FieldCodec<Quat> {
    static const char* name() { return "rotation"; }
    static void read(Quat& m, const nlohmann::json& v, FieldContext&)
    {
        const auto n = detail::readNumbers<3>(v, "[pitch, yaw, roll] in degrees");
        m = quatFromEuler(Vec3(n[0], n[1], n[2]));
    }
};

// Colours are [r, g, b] or [r, g, b, a] from 0 to 1, or "#rrggbb" / "#rrggbbaa".
template <> struct FieldCodec<Color> {
    static const char* name() { return "colour"; }
    static void read(Color& m, const nlohmann::json& v, FieldContext&);
};

// Enumerators are written in scene data as their numbers, not their names, and get the integer
// reader's type and range checks.
template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const char* name() { return "whole number (enumeration)"; }
    static void read(E& m, const nlohmann::json& v, FieldContext& ctx)
    {
        std::int32_t raw = 0;
        FieldCodec<std::int32_t>::read(raw, v, ctx);
        m = static_cast<E>(raw);
    }
};

template <> struct FieldCodec<TemplateRef> {
    static const char* name() { return "template"; }
    static void read(TemplateRef& m, const nlohmann::json& v, FieldContext& ctx)
    {
        detail::expect(v.is_string(), "a template name", v);
        const auto name = v.get<std::string>();
        // An empty name means no template and skips the lookup. Any other name must already be in
        // the library when the field is read, and a failure leaves the field as it was.
        if (!name.empty() && !ctx.templates().find(name)) {
            throw FieldError(fmt::format("there is no template named '{}'", name));
        }
        m.name = name;
    }
};

// Object references are paths; they resolve once the whole tree exists.
template <> struct FieldCodec<ObjectRef> {
    static const char* name() { return "object"; }
    static void read(ObjectRef& m, const nlohmann::json& v, FieldContext& ctx)
    {
        // Cleared first, so null means no object and an earlier target does not linger while the
        // path waits to be resolved.
        m.reset();
        if (v.is_null()) {
            return;
        }
        detail::expect(v.is_string(), "an object path", v);
        // The callback keeps the field's address, so the owner of the field must neither move nor
        // be destroyed before the path is resolved.
        ObjectRef* target = &m;
        ctx.resolveLater(v.get<std::string>(), [target](GameObject& o) { *target = o; });
    }
};

// A component reference names the object; the component is its first one of that type.
template <class C> struct FieldCodec<ComponentRef<C>> {
    static const char* name() { return "component"; }
    static void read(ComponentRef<C>& m, const nlohmann::json& v, FieldContext& ctx)
    {
        m.reset();
        if (v.is_null()) {
            return;
        }
        detail::expect(v.is_string(), "an object path", v);
        ComponentRef<C>* target = &m;
        ctx.resolveLater(v.get<std::string>(), [target](GameObject& o) {
            // Looked up only on resolving, so a missing component raises its error from the
            // callback, after read has returned.
            C* c = o.getComponent<C>();
            if (!c) {
                throw FieldError(fmt::format("'{}' has no component of the referenced type", o.path()));
            }
            *target = c;
        });
    }
};

template <class E> struct FieldCodec<std::vector<E>> {
    // Returns a string, not a literal, because it is put together from the element's name; nested
    // arrays give "array of array of int".
    static std::string name() { return std::string("array of ") + FieldCodec<E>::name(); }
    static void read(std::vector<E>& m, const nlohmann::json& v, FieldContext& ctx)
    {
        detail::expect(v.is_array(), "an array", v);
        // Replaces the old contents and sets the full size before any entry is read. Reference
        // entries hand out their own addresses, which growing the array one by one could
        // invalidate.
        m.assign(v.size(), E{});
        for (std::size_t i = 0; i < v.size(); ++i) {
            try {
                FieldCodec<E>::read(m[i], v[i], ctx);
            } catch (const FieldError& e) {
                // Adds the zero-based index, so in nested arrays the path builds up from the
                // outside: "entry 2: entry 0: expected a number, found null".
                throw FieldError(fmt::format("entry {}: {}", i, e.what()));
            }
        }
    }
};

} // namespace eng
