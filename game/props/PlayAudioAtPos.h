#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/audio/AudioClip.h"

namespace eng {
class AudioSource;
} // namespace eng

namespace sniper {

// Plays one-shot sounds at a point in the world from a short-lived object of
// their own, so a sound outlives whatever made it (a pickup that is removed
// at once, a player who dies).
class PlayAudioAtPos : public eng::Component {
public:
    // The one the scene registered last; null when there is none.
    static PlayAudioAtPos* instance;

    // Plays `clip` once from a new "TempAudio" object at `pos`, which is
    // removed when the clip has run its length (whatever the pitch). Returns
    // its source; null, with an error line, when there is no clip.
    eng::AudioSource* PlayClipAt(const eng::AudioClipRef& clip, const eng::Vec3& pos, float vol, float blend,
                                 float pitch);

    // For the props: plays through `instance`, and lets `caller` report a
    // scene without one (the sound is then skipped).
    static void playFor(const eng::Component& caller, const eng::AudioClipRef& clip, const eng::Vec3& pos, float vol,
                        float blend, float pitch);

protected:
    void onCreated() override;
    void onRemoved() override;
};

} // namespace sniper
