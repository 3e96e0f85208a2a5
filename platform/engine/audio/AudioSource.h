#pragma once

#include "platform/engine/core/SubsystemMember.h"
#include "platform/engine/audio/AudioClipLibrary.h"

namespace eng {

class AudioSource;
class AudioSystem;
extern template class SubsystemMember<AudioSource, AudioSystem>; // in AudioSource.cpp

// A sound emitter on a scene object. Out-of-range settings are clamped where
// they are used: volume and spatial blend to [0, 1], pitch to [0, 3] (0 holds
// the sound where it is), distances to at least 0.01 with max >= min.
//
// Without an AudioSystem in the engine nothing plays and isPlaying is false.
class AudioSource : public SubsystemMember<AudioSource, AudioSystem> {
public:
    AudioClipRef clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    // 0 is flat (heard the same everywhere), 1 fully positional.
    float spatialBlend = 0.0f;
    bool loop = false;
    bool playOnAwake = true;
    // A muted source goes on playing, unheard.
    bool mute = false;
    // Positional sounds are at full volume up to minDistance, then fall off
    // as minDistance / distance, which stops falling at maxDistance.
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    // The interface's clicks: the player's effects volume leaves them alone.
    bool interfaceSound = false;

    // Starts `clip` from its beginning, replacing what play started before.
    void play();
    // Plays `oneShot` once over whatever this source plays, leaving that alone.
    void playOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
    // Stops everything this source plays, one-shots included.
    void stop();
    // True while anything started on this source sounds, one-shots included.
    bool isPlaying() const;
    // Seconds into the clip started by play; 0 when it is not playing.
    float time() const;

protected:
    void onEnabled() override;

private:
    bool canPlay(const char* what) const;
};

} // namespace eng
