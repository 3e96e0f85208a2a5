/*
 * Keeps a process-wide table of sound clips by name and resolves the names found in scene data
 * against it. An entry holds either a finished clip or a maker, which the first find runs and then
 * drops.
 */
#include "platform/engine/audio/AudioClipLibrary.h"

#include <fmt/format.h>

namespace eng {

AudioClipLibrary& AudioClipLibrary::instance()
{
    static AudioClipLibrary library;
    return library;
}

void AudioClipLibrary::add(AudioClipRef clip)
{
    if (!clip) {
        return;
    }
    // Copied before the clip is moved from, because the name lives inside the clip.
    std::string key = clip->name();
    clips_[std::move(key)] = Entry{std::move(clip), nullptr};
}

void AudioClipLibrary::add(std::string name, Maker make)
{
    clips_[std::move(name)] = Entry{nullptr, std::move(make)};
}

AudioClipRef AudioClipLibrary::find(std::string_view name) const
{
    const auto it = clips_.find(name);
    if (it == clips_.end()) {
        return nullptr;
    }
    Entry& e = it->second;
    if (!e.clip && e.make) {
        // If the maker throws, it stays in the entry and the next lookup tries again.
        e.clip = e.make();
        e.make = nullptr;
    }
    return e.clip;
}

std::vector<std::string> AudioClipLibrary::names() const
{
    std::vector<std::string> out;
    for (const auto& [name, entry] : clips_) {
        out.push_back(name);
    }
    return out;
}

void FieldCodec<AudioClipRef>::read(AudioClipRef& m, const nlohmann::json& v, FieldContext&)
{
    if (detail::isNull(v)) {
        m.reset();
        return;
    }
    const auto clipName = detail::readText(v, "a sound clip name");
    AudioClipRef clip = AudioClipLibrary::instance().find(clipName);
    if (!clip) {
        // Thrown before m is assigned, so a bad name keeps the old clip.
        throw FieldError(fmt::format("there is no sound clip named '{}'", clipName));
    }
    m = std::move(clip);
}

} // namespace eng
