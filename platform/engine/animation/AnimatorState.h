#pragma once

#include <string>

#include "platform/engine/animation/AnimationClip.h"

namespace eng {

// One state of an animator: the clip it plays and the bool parameter that
// selects it. A state without a parameter is the one played when no
// parameter selects another.
struct AnimatorState {
    std::string parameter;
    AnimationClip clip;
};

// A state in scene data: { "parameter": "Walk", "clip": { ...a clip... } }.
template <> struct FieldCodec<AnimatorState> {
    static const char* name() { return "animator state"; }
    static void read(AnimatorState& m, const nlohmann::json& v, FieldContext& ctx);
};

} // namespace eng
