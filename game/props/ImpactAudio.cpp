/*
 * Plays a knock when its object hits something hard enough, leaving the choice of clip to
 * ClipRotation.
 */
#include "game/props/ImpactAudio.h"

#include "game/props/ClipRotation.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/audio/AudioClipLibrary.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/Collision.h"

namespace sniper {

namespace {

const eng::Registration<ImpactAudio> registration("ImpactAudio", [](eng::TypeBuilder<ImpactAudio>& t) {
    t.field("impactSounds", &ImpactAudio::impactSounds);
});

} // namespace

void ImpactAudio::onStarted() { myaudio = getComponent<eng::AudioSource>(); }

void ImpactAudio::onCollisionEntered(const eng::Collision& hit)
{
    // A relative speed of exactly 2.0 stays silent. A missing source is not stopped here but goes
    // on to ClipRotation::play, which reports it.
    if (hit.relativeSpeed <= kMinimumSpeed || (myaudio && myaudio->isPlaying())) {
        return;
    }
    ClipRotation::play(*this, myaudio.get(), impactSounds, "impactSounds");
}

} // namespace sniper
