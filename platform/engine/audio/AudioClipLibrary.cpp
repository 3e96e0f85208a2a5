#include "platform/engine/audio/AudioClipLibrary.h"

#include <fmt/format.h>

#include "platform/engine/audio/SynthClips.h"

namespace eng {

AudioClipLibrary& AudioClipLibrary::instance()
{
    static AudioClipLibrary library;
    return library;
}

AudioClipLibrary::AudioClipLibrary()
{
    for (AudioClipRef& clip : SynthClips::all()) {
        add(std::move(clip));
    }
}

void AudioClipLibrary::add(AudioClipRef clip)
{
    if (!clip) {
        return;
    }
    std::string key = clip->name();
    clips_[std::move(key)] = std::move(clip);
}

AudioClipRef AudioClipLibrary::find(std::string_view name) const
{
    const auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> AudioClipLibrary::names() const
{
    std::vector<std::string> out;
    for (const auto& [name, clip] : clips_) {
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
        throw FieldError(fmt::format("there is no sound clip named '{}'", clipName));
    }
    m = std::move(clip);
}

} // namespace eng
