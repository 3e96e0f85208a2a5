/*
 * Reads the argument variant as a number or as text. The number readers answer an empty optional
 * for a type they do not take, bool included, so a caller can tell a wrong type from a zero.
 */
#include "platform/engine/core/Value.h"

#include <fmt/format.h>

#include "platform/engine/scene/GameObject.h"

namespace eng {

std::optional<int> valueAsInt(const Value& value)
{
    if (const int* i = std::get_if<int>(&value)) {
        return *i;
    }
    return std::nullopt;
}

std::optional<float> valueAsFloat(const Value& value)
{
    if (const float* f = std::get_if<float>(&value)) {
        return *f;
    }
    if (const int* i = std::get_if<int>(&value)) {
        // Large ints lose precision here: 16777217 comes out as 16777216.
        return static_cast<float>(*i);
    }
    return std::nullopt;
}

std::string describeValue(const Value& value)
{
    struct Describe {
        std::string operator()(std::monostate) const { return "nothing"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return fmt::format("{}", i); }
        std::string operator()(float f) const { return fmt::format("{}", f); }
        // The quotes tell the text 12 from the number 12.
        std::string operator()(const std::string& s) const { return '"' + s + '"'; }
        std::string operator()(const ObjectRef& o) const { return o ? o->path() : "no object"; }
    };
    return std::visit(Describe{}, value);
}

} // namespace eng
