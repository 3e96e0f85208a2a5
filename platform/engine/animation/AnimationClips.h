#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/animation/AnimationClip.h"

namespace eng {

// The clips one player knows, by name. Clips are only ever added, so an
// index stays valid for the life of the set.
class AnimationClips {
public:
    // Returns false, leaving the set as it was, when the name is taken.
    bool add(AnimationClip clip);
    std::optional<std::size_t> indexOf(std::string_view name) const;
    const AnimationClip* find(std::string_view name) const;
    const AnimationClip& at(std::size_t index) const { return clips_.at(index); }
    std::size_t size() const { return clips_.size(); }
    bool empty() const { return clips_.empty(); }

private:
    std::vector<AnimationClip> clips_;
};

// An array of clip definitions; two clips of one name are a data fault.
template <> struct FieldCodec<AnimationClips> {
    static const char* name() { return "array of animation clips"; }
    static void read(AnimationClips& m, const nlohmann::json& v, FieldContext& ctx);
};

} // namespace eng
