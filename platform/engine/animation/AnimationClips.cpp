/*
 * Keeps clips in a vector with unique names and finds them by a linear search, which add also uses
 * to refuse a duplicate. Loading from JSON goes through the same add, so scene data and code obey
 * one rule.
 */
#include "platform/engine/animation/AnimationClips.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace eng {

bool AnimationClips::add(AnimationClip clip)
{
    if (indexOf(clip.name)) {
        return false;
    }
    clips_.push_back(std::move(clip));
    return true;
}

std::optional<std::size_t> AnimationClips::indexOf(std::string_view name) const
{
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].name == name) {
            return i;
        }
    }
    return std::nullopt;
}

const AnimationClip* AnimationClips::find(std::string_view name) const
{
    const auto i = indexOf(name);
    // The pointer may dangle once another clip is added and the vector moves; an index from
    // indexOf does not.
    return i ? &clips_[*i] : nullptr;
}

void FieldCodec<AnimationClips>::read(AnimationClips& m, const nlohmann::json& v, FieldContext& ctx)
{
    detail::expect(v.is_array(), "an array of clips", v);
    AnimationClips clips;
    for (std::size_t i = 0; i < v.size(); ++i) {
        AnimationClip clip;
        try {
            FieldCodec<AnimationClip>::read(clip, v[i], ctx);
        } catch (const FieldError& e) {
            throw FieldError(fmt::format("entry {}: {}", i, e.what()));
        }
        // Copied first because the clip is moved away even when add refuses it.
        const std::string name = clip.name;
        if (!clips.add(std::move(clip))) {
            throw FieldError(fmt::format("entry {}: a second clip named '{}'", i, name));
        }
    }
    m = std::move(clips);
}

} // namespace eng
