#pragma once

#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/audio/AudioClip.h"

namespace eng {
class AudioSource;
} // namespace eng

namespace sniper {

// Plays one of `Sounds` when its object appears: a voice, a creak, a shot
// that should not sound the same every time.
class playrandomsound : public eng::Component {
public:
    eng::ComponentRef<eng::AudioSource> myaudio;
    std::vector<eng::AudioClipRef> Sounds;

protected:
    void onStarted() override;
};

} // namespace sniper
