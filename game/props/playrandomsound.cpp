/*
 * Registers the component with its clip list and, once its object starts, fetches the audio source
 * beside it and leaves the choice and playing of a clip to ClipRotation.
 */
#include "game/props/playrandomsound.h"

#include "game/props/ClipRotation.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/audio/AudioClipLibrary.h"
#include "platform/engine/audio/AudioSource.h"

namespace sniper {

namespace {

const eng::Registration<playrandomsound> registration("playrandomsound", [](eng::TypeBuilder<playrandomsound>& t) {
    t.field("Sounds", &playrandomsound::Sounds);
});

} // namespace

void playrandomsound::onStarted()
{
    myaudio = getComponent<eng::AudioSource>();
    ClipRotation::play(*this, myaudio.get(), Sounds, "Sounds");
}

} // namespace sniper
