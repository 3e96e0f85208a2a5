/*
 * Turns JSON values from scene data into C++ fields, refusing a value of the wrong shape with a
 * FieldError that says what was wanted and what was found. Plain values are checked and assigned
 * at once. References take two steps: the reader clears the field, then hands the path and an
 * assigning callback to the FieldContext, which runs it once the objects exist. The errors raised
 * here name no file or field, so the caller has to add them.
 */
#include "platform/engine/scene/FieldCodec.h"

#include <cstdlib>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/scene/TemplateLibrary.h"

namespace eng {

namespace detail {

void expect(bool ok, const char* wanted, const nlohmann::json& v)
{
    if (!ok) {
        throw FieldError(fmt::format("expected {}, found {}", wanted, v.dump()));
    }
}

bool isNull(const nlohmann::json& v) { return v.is_null(); }

float readNumber(const nlohmann::json& v)
{
    expect(v.is_number(), "a number", v);
    return v.get<float>();
}

void readNumbers(const nlohmann::json& v, float* out, std::size_t count, const char* wanted)
{
    // The length must match exactly. If a later entry is no number, out is left partly filled,
    // which is why callers read into a local array and copy it to the field afterwards.
    expect(v.is_array() && v.size() == count, wanted, v);
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = readNumber(v[i]);
    }
}

std::string readText(const nlohmann::json& v, const char* wanted)
{
    expect(v.is_string(), wanted, v);
    return v.get<std::string>();
}

void readArray(const nlohmann::json& v, const std::function<void(std::size_t)>& resize,
               const std::function<void(std::size_t, const nlohmann::json&)>& readEntry)
{
    expect(v.is_array(), "an array", v);
    // The final size is set before the first entry is read: a reference entry hands out its own
    // address for later assignment, and a vector growing in between would move it.
    resize(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        // Prefixes nest with the arrays, so a fault in an inner array reads "entry 2: entry 0:
        // expected ...".
        try {
            readEntry(i, v[i]);
        } catch (const FieldError& e) {
            throw FieldError(fmt::format("entry {}: {}", i, e.what()));
        }
    }
}

void readReference(const nlohmann::json& v, FieldContext& ctx, std::function<void(GameObject&)> assign)
{
    // Nothing is queued for null, so the field stays in the cleared state its codec gave it just
    // before this call.
    if (isNull(v)) {
        return;
    }
    ctx.resolveLater(readText(v, "an object path"), std::move(assign));
}

// Raised from inside the assign callback, when the path did lead to an object but the component is
// not on it.
void throwMissingComponent(const GameObject& object)
{
    throw FieldError(fmt::format("'{}' has no component of the referenced type", object.path()));
}

} // namespace detail

namespace {

Color parseHexColour(const std::string& text)
{
    // The size test comes first so that text[0] exists. The digits are checked here because strtol
    // would silently stop at a bad one.
    const bool shapeOk = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                         text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shapeOk) {
        throw FieldError(fmt::format("expected a colour like \"#ff8800\", found \"{}\"", text));
    }
    // Each channel is two hex digits: "#ff8800" gives 255 / 255 = 1, 136 / 255 = about 0.533 and
    // 0, with alpha 1 because there is no fourth pair.
    auto channel = [&](std::size_t at) {
        return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    return Color{channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
}

} // namespace

void FieldCodec<bool>::read(bool& m, const nlohmann::json& v, FieldContext&)
{
    detail::expect(v.is_boolean(), "true or false", v);
    m = v.get<bool>();
}

void FieldCodec<std::int32_t>::read(std::int32_t& m, const nlohmann::json& v, FieldContext&)
{
    detail::expect(v.is_number_integer(), "a whole number", v);
    // Read as 64 bits first, so that 3000000000 is reported as too large instead of being narrowed
    // to a different number.
    const auto wide = v.get<std::int64_t>();
    if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max()) {
        throw FieldError(fmt::format("{} does not fit a 32-bit integer", wide));
    }
    m = static_cast<std::int32_t>(wide);
}

void FieldCodec<float>::read(float& m, const nlohmann::json& v, FieldContext&) { m = detail::readNumber(v); }

void FieldCodec<std::string>::read(std::string& m, const nlohmann::json& v, FieldContext&)
{
    m = detail::readText(v, "a text");
}

void FieldCodec<Vec3>::read(Vec3& m, const nlohmann::json& v, FieldContext&)
{
    const auto n = detail::readNumbers<3>(v, "[x, y, z]");
    m = Vec3(n[0], n[1], n[2]);
}

void FieldCodec<Vec2>::read(Vec2& m, const nlohmann::json& v, FieldContext&)
{
    const auto n = detail::readNumbers<2>(v, "[x, y]");
    m = Vec2(n[0], n[1]);
}

void FieldCodec<Quat>::read(Quat& m, const nlohmann::json& v, FieldContext&)
{
    const auto n = detail::readNumbers<3>(v, "[pitch, yaw, roll] in degrees");
    m = quatFromEuler(Vec3(n[0], n[1], n[2]));
}

void FieldCodec<Color>::read(Color& m, const nlohmann::json& v, FieldContext&)
{
    if (v.is_string()) {
        m = parseHexColour(v.get<std::string>());
        return;
    }
    detail::expect(v.is_array() && (v.size() == 3 || v.size() == 4), "[r, g, b] or [r, g, b, a]", v);
    m = Color{detail::readNumber(v[0]), detail::readNumber(v[1]), detail::readNumber(v[2]),
              v.size() == 4 ? detail::readNumber(v[3]) : 1.0f};
}

void FieldCodec<TemplateRef>::read(TemplateRef& m, const nlohmann::json& v, FieldContext& ctx)
{
    const auto name = detail::readText(v, "a template name");
    // An empty name stands for no template. Another name must already be in the library, so a
    // misspelling fails at loading and not when a copy is wanted.
    if (!name.empty() && !ctx.templates().find(name)) {
        throw FieldError(fmt::format("there is no template named '{}'", name));
    }
    m.name = name;
}

void FieldCodec<ObjectRef>::read(ObjectRef& m, const nlohmann::json& v, FieldContext& ctx)
{
    // Clearing first makes null, or a path that stays unresolved, end as none. The callback keeps
    // the field's address, so the field must not move until references are resolved.
    m.reset();
    ObjectRef* target = &m;
    detail::readReference(v, ctx, [target](GameObject& o) { *target = o; });
}

} // namespace eng
