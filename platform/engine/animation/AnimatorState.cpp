/*
 * Reads one animator state from a JSON object, passing the nested clip to the AnimationClip codec
 * and refusing unknown keys.
 */
#include "platform/engine/animation/AnimatorState.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace eng {

void FieldCodec<AnimatorState>::read(AnimatorState& m, const nlohmann::json& v, FieldContext& ctx)
{
    detail::expect(v.is_object() && v.contains("clip"), "a state { \"parameter\": ..., \"clip\": {...} }", v);
    // Filled aside and moved into m at the end, so a throw part-way leaves m untouched.
    AnimatorState state;
    for (const auto& [key, value] : v.items()) {
        if (key == "parameter") {
            detail::expect(value.is_string(), "a parameter name", value);
            state.parameter = value.get<std::string>();
        } else if (key == "clip") {
            FieldCodec<AnimationClip>::read(state.clip, value, ctx);
        } else {
            throw FieldError(fmt::format("unknown key '{}'", key));
        }
    }
    m = std::move(state);
}

} // namespace eng
