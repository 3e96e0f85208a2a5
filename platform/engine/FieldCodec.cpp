/*
 * Reads colours from scene data, as hex text or as three or four numbers, with alpha 1 when it is
 * left out.
 */
#include "platform/engine/FieldCodec.h"

#include <cstdlib>

namespace eng {

namespace {

Color parseHexColour(const std::string& text)
{
    // Checked up front because strtol stops quietly at a character it cannot read.
    const bool shapeOk = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                         text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shapeOk) {
        throw FieldError(fmt::format("expected a colour like \"#ff8800\", found \"{}\"", text));
    }
    // Two hex digits scale from 0–255 to 0–1: "#ff8800" gives 1, 136 / 255 (about 0.533) and 0.
    auto channel = [&](std::size_t at) {
        return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    return Color{channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
}

} // namespace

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

} // namespace eng
