#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/audio/AudioClip.h"

namespace eng {
class AudioSource;
} // namespace eng

namespace sniper {

// The props' way of varying a sound: a random clip other than the one at
// index 0 plays, then takes index 0, so the same clip never comes twice in a
// row. Two clips therefore alternate.
class ClipRotation {
public:
    // Plays one clip of `clips` once on `source` at a pitch from 0.9 to 1.0.
    // With `putOnSource` the clip becomes the source's own clip and plays
    // through it; otherwise it plays over whatever the source plays.
    // A missing source, fewer than 2 clips or an empty entry is a fault of
    // the level data: `owner` reports it, naming `field`, and nothing plays.
    // Returns the index that was drawn, or -1 when nothing played.
    static int play(const eng::Component& owner, eng::AudioSource* source, std::vector<eng::AudioClipRef>& clips,
                    std::string_view field, bool putOnSource = false);
};

} // namespace sniper
