#pragma once

#include <optional>
#include <string>
#include <variant>

#include "platform/engine/scene/ObjectRef.h"

namespace eng {

// The one argument a message, a delayed call or a control binding may carry.
using Value = std::variant<std::monostate, bool, int, float, std::string, ObjectRef>;

// Conversions a bound method may ask for; numbers widen, nothing else converts.
std::optional<int> valueAsInt(const Value& value);
std::optional<float> valueAsFloat(const Value& value);
std::string describeValue(const Value& value);

} // namespace eng
