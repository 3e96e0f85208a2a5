#include "platform/engine/render/Light.h"

#include <fmt/format.h>

#include "platform/engine/scene/FieldCodec.h"
#include "platform/engine/scene/Registration.h"

namespace eng {

// Scene files name the kind of light in words.
template <> struct FieldCodec<LightType, void> {
    static const char* name() { return "light type"; }
    static void read(LightType& m, const nlohmann::json& v, FieldContext&)
    {
        const auto s = detail::readText(v, "\"directional\", \"point\" or \"spot\"");
        if (s == "directional") {
            m = LightType::Directional;
        } else if (s == "point") {
            m = LightType::Point;
        } else if (s == "spot") {
            m = LightType::Spot;
        } else {
            throw FieldError(fmt::format("unknown light type '{}': use \"directional\", \"point\" or \"spot\"", s));
        }
    }
};

namespace {

const Registration<Light> registration("Light", [](TypeBuilder<Light>& t) {
    // "type" names the component itself in scene files, so the kind of light goes by another key.
    t.field("lightType", &Light::type)
        .field("intensity", &Light::intensity)
        .field("color", &Light::color)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spotAngle);
});

} // namespace

} // namespace eng
