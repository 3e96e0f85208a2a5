/*
 * Registers the listener component as "AudioListener" and instantiates the SubsystemMember base
 * that the header declares extern.
 */
#include "platform/engine/audio/AudioListener.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/audio/AudioSystem.h"

namespace eng {

namespace {

const Registration<AudioListener> registration("AudioListener");

} // namespace

template class SubsystemMember<AudioListener, AudioSystem>;

} // namespace eng
