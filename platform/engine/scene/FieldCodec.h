#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/scene/Reflection.h"
#include "platform/engine/scene/TemplateRef.h"

namespace eng {

// How a field of C++ type M is read from scene data. Each reader checks the
// JSON type and throws FieldError with a plain description when it differs.
//
// Every component's .cpp registers its fields through these, so they are
// declared against the JSON forward header and read out of line: the full
// JSON header is parsed only where JSON is taken apart.
template <class M, class Enable = void> struct FieldCodec;

namespace detail {

// Throws FieldError "expected <wanted>, found <v>" unless `ok`.
void expect(bool ok, const char* wanted, const nlohmann::json& v);
bool isNull(const nlohmann::json& v);
float readNumber(const nlohmann::json& v);
// An array of exactly `count` numbers into `out`, or FieldError saying that `wanted` was expected.
void readNumbers(const nlohmann::json& v, float* out, std::size_t count, const char* wanted);
template <std::size_t N> std::array<float, N> readNumbers(const nlohmann::json& v, const char* wanted)
{
    std::array<float, N> out{};
    readNumbers(v, out.data(), N, wanted);
    return out;
}
// A text, or FieldError saying that `wanted` was expected.
std::string readText(const nlohmann::json& v, const char* wanted);
// An array: `resize` learns its length, then `readEntry` reads each entry;
// a fault names the entry.
void readArray(const nlohmann::json& v, const std::function<void(std::size_t)>& resize,
               const std::function<void(std::size_t, const nlohmann::json&)>& readEntry);
// An object path, or null for none; `assign` runs once the whole tree exists.
void readReference(const nlohmann::json& v, FieldContext& ctx, std::function<void(GameObject&)> assign);
[[noreturn]] void throwMissingComponent(const GameObject& object);

} // namespace detail

template <> struct FieldCodec<bool> {
    static const char* name() { return "bool"; }
    static void read(bool& m, const nlohmann::json& v, FieldContext& ctx);
};

template <> struct FieldCodec<std::int32_t> {
    static const char* name() { return "int"; }
    static void read(std::int32_t& m, const nlohmann::json& v, FieldContext& ctx);
};

template <> struct FieldCodec<float> {
    static const char* name() { return "float"; }
    static void read(float& m, const nlohmann::json& v, FieldContext& ctx);
};

template <> struct FieldCodec<std::string> {
    static const char* name() { return "text"; }
    static void read(std::string& m, const nlohmann::json& v, FieldContext& ctx);
};

template <> struct FieldCodec<Vec3> {
    static const char* name() { return "vector"; }
    static void read(Vec3& m, const nlohmann::json& v, FieldContext& ctx);
};

template <> struct FieldCodec<Vec2> {
    static const char* name() { return "vector2"; }
    static void read(Vec2& m, const nlohmann::json& v, FieldContext& ctx);
};

// Rotations are written as Euler angles in degrees.
template <> struct FieldCodec<Quat> {
    static const char* name() { return "rotation"; }
    static void read(Quat& m, const nlohmann::json& v, FieldContext& ctx);
};

// Colours are [r, g, b] or [r, g, b, a] from 0 to 1, or "#rrggbb" / "#rrggbbaa".
template <> struct FieldCodec<Color> {
    static const char* name() { return "colour"; }
    static void read(Color& m, const nlohmann::json& v, FieldContext& ctx);
};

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
    static void read(TemplateRef& m, const nlohmann::json& v, FieldContext& ctx);
};

// Object references are paths; they resolve once the whole tree exists.
template <> struct FieldCodec<ObjectRef> {
    static const char* name() { return "object"; }
    static void read(ObjectRef& m, const nlohmann::json& v, FieldContext& ctx);
};

// A component reference names the object; the component is its first one of that type.
template <class C> struct FieldCodec<ComponentRef<C>> {
    static const char* name() { return "component"; }
    static void read(ComponentRef<C>& m, const nlohmann::json& v, FieldContext& ctx)
    {
        m.reset();
        ComponentRef<C>* target = &m;
        detail::readReference(v, ctx, [target](GameObject& o) {
            C* c = o.getComponent<C>();
            if (!c) {
                detail::throwMissingComponent(o);
            }
            *target = c;
        });
    }
};

template <class E> struct FieldCodec<std::vector<E>> {
    static std::string name() { return std::string("array of ") + FieldCodec<E>::name(); }
    static void read(std::vector<E>& m, const nlohmann::json& v, FieldContext& ctx)
    {
        detail::readArray(
            v, [&m](std::size_t count) { m.assign(count, E{}); },
            [&m, &ctx](std::size_t i, const nlohmann::json& entry) { FieldCodec<E>::read(m[i], entry, ctx); });
    }
};

} // namespace eng
