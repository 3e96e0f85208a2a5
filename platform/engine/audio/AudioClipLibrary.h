#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/audio/AudioClip.h"

namespace eng {

// Every clip the game can name, by name. Scene data refers to clips by these
// names; the synthesised clips are there from the start.
class AudioClipLibrary {
public:
    static AudioClipLibrary& instance();

    // Adds a clip, or replaces the one of the same name; whatever still plays
    // the old one keeps it until it ends.
    void add(AudioClipRef clip);
    AudioClipRef find(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    AudioClipLibrary();

    std::map<std::string, AudioClipRef, std::less<>> clips_;
};

// Scene data names a clip by its library name; null leaves the field empty.
template <> struct FieldCodec<AudioClipRef> {
    static const char* name() { return "sound clip"; }
    static void read(AudioClipRef& m, const nlohmann::json& v, FieldContext& ctx);
};

} // namespace eng
