#pragma once

#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/audio/AudioClip.h"

namespace eng {
class AudioSource;
struct Collision;
} // namespace eng

namespace sniper {

// Knocks: a hard enough collision plays one of `impactSounds`, unless the
// last knock is still sounding.
class ImpactAudio : public eng::Component {
public:
    static constexpr float kMinimumSpeed = 2.0f;

    eng::ComponentRef<eng::AudioSource> myaudio;
    std::vector<eng::AudioClipRef> impactSounds;

protected:
    void onStarted() override;
    void onCollisionEntered(const eng::Collision& hit) override;
};

} // namespace sniper
