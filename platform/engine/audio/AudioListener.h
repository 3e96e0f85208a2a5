#pragma once

#include "platform/engine/core/SubsystemMember.h"

namespace eng {

class AudioListener;
class AudioSystem;
extern template class SubsystemMember<AudioListener, AudioSystem>; // in AudioListener.cpp

// The ears of the scene, usually on the main camera. Only one listener is
// heard: the one enabled last. With none enabled every sound goes on playing,
// unheard.
class AudioListener : public SubsystemMember<AudioListener, AudioSystem> {};

} // namespace eng
