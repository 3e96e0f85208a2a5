#pragma once

#include <string>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/audio/AudioClip.h"

namespace eng {
class AudioSource;
} // namespace eng

namespace sniper {

// The death calls of the scene's animals, found by the animal's object name.
// One per scene, on the object named "SoundManager".
class SoundManager : public eng::Component {
public:
    eng::AudioClipRef cheetahSound;
    eng::AudioClipRef lionSound;
    eng::AudioClipRef foxSound;
    eng::AudioClipRef wolfSound;
    eng::AudioClipRef bearSound;
    eng::AudioClipRef hippopotamusSound;
    eng::AudioClipRef gorillaSound;
    eng::AudioClipRef deerSound;
    eng::ComponentRef<eng::AudioSource> audioSource;

    // Plays the call once over whatever else sounds, so that animals dying
    // together are heard together. The name must match exactly, case included.
    void PlayAnimalSound(const std::string& animalName);

protected:
    void onStarted() override;

private:
    const eng::AudioClipRef* callOf(const std::string& animalName) const;
};

} // namespace sniper
