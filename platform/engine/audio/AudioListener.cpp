#include "platform/engine/audio/AudioListener.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registration.h"
#include "platform/engine/audio/AudioSystem.h"

namespace eng {

namespace {

const Registration<AudioListener> registration("AudioListener");

} // namespace

void AudioListener::onEnabled()
{
    if (AudioSystem* s = engine().subsystem<AudioSystem>()) {
        s->addListener(*this);
    }
}

void AudioListener::onDisabled()
{
    if (AudioSystem* s = engine().subsystem<AudioSystem>()) {
        s->removeListener(*this);
    }
}

void AudioListener::onRemoved() { onDisabled(); }

} // namespace eng
