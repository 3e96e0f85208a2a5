#pragma once

#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/audio/AudioClip.h"

namespace eng {
class AudioSource;
} // namespace eng

namespace sniper {

// A blast: when its object appears it sounds once, throws the rigid bodies
// around it, wears down every prop within `radius` through "Damage", and
// disappears after `waitTime` seconds.
class explosionForce : public eng::Component {
public:
    float radius = 5.0f;
    float power = 200.0f;
    float waitTime = 5.0f;
    float damage = 150.0f;
    eng::ComponentRef<eng::AudioSource> myaudio;
    std::vector<eng::AudioClipRef> explodeSounds;

protected:
    void onStarted() override;
};

} // namespace sniper
