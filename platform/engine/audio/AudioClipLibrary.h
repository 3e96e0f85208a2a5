#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene/FieldCodec.h"
#include "platform/engine/audio/AudioClip.h"

namespace eng {

// Every clip scene data can name, by name. The engine brings none of its
// own: the game registers its clips when the program starts (see
// ClipRegistration), so they are there before any scene loads.
class AudioClipLibrary {
public:
    using Maker = std::function<AudioClipRef()>;

    static AudioClipLibrary& instance();

    // Adds a clip, or replaces the one of the same name; whatever still plays
    // the old one keeps it until it ends.
    void add(AudioClipRef clip);
    // Adds how to make a clip, or replaces the clip of that name. It is made
    // the first time it is looked up, once, so a program pays only for the
    // clips its scenes name.
    void add(std::string name, Maker make);
    AudioClipRef find(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    AudioClipLibrary() = default;

    struct Entry {
        AudioClipRef clip;
        Maker make;
    };
    // Mutable: a lookup makes what was only registered.
    mutable std::map<std::string, Entry, std::less<>> clips_;
};

// Scene data names a clip by its library name; null leaves the field empty.
template <> struct FieldCodec<AudioClipRef> {
    static const char* name() { return "sound clip"; }
    static void read(AudioClipRef& m, const nlohmann::json& v, FieldContext& ctx);
};

} // namespace eng
