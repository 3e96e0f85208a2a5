/*
 * Draws a clip, plays it and then reorders the list, so the caller's vector is itself the memory
 * of what played last.
 */
#include "game/props/ClipRotation.h"

#include <utility>

#include <fmt/format.h>

#include "platform/engine/core/Random.h"
#include "platform/engine/audio/AudioSource.h"

namespace sniper {

int ClipRotation::play(const eng::Component& owner, eng::AudioSource* source, std::vector<eng::AudioClipRef>& clips,
                       std::string_view field, bool putOnSource)
{
    if (!source) {
        owner.reportFault("there is no AudioSource on the object to play its sounds");
        return -1;
    }
    // The draw starts at index 1, so a list of one would leave it nothing to pick.
    if (clips.size() < 2) {
        owner.reportFault(fmt::format("{} needs at least 2 clips, it holds {}", field, clips.size()));
        return -1;
    }
    // Index 0 holds the clip played last, so it is never drawn.
    const int a = eng::Random::range(1, static_cast<int>(clips.size()));
    const auto drawn = static_cast<std::size_t>(a);
    // Checked before the source is touched, so a failed draw leaves the pitch, the clip and the
    // order as they were.
    if (!clips[drawn]) {
        owner.reportFault(fmt::format("{} entry {} holds no clip", field, a));
        return -1;
    }
    source->pitch = 0.9f + 0.1f * eng::Random::value();
    if (putOnSource) {
        source->clip = clips[drawn];
        source->play();
    } else {
        source->playOneShot(clips[drawn]);
    }
    // With A, B, C and a draw of 2, C plays and the list becomes C, B, A; the next draw is between
    // B and A.
    std::swap(clips[drawn], clips[0]);
    return a;
}

} // namespace sniper
