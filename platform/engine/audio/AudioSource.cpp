/*
 * Registers a sound emitter's settings and forwards its playback calls to the AudioSystem, which
 * holds all the playing state. Starting a sound goes through canPlay, so a disabled source starts
 * nothing. Stopping and the queries need only a system, and without one do nothing or answer false
 * or 0.
 */
#include "platform/engine/audio/AudioSource.h"

#include <fmt/format.h>

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/audio/AudioSystem.h"

namespace eng {

namespace {

const Registration<AudioSource> registration("AudioSource", [](TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .field("interfaceSound", &AudioSource::interfaceSound);
    t.method("play", &AudioSource::play).method("stop", &AudioSource::stop);
});

} // namespace

template class SubsystemMember<AudioSource, AudioSystem>;

// `what` names the refused call in the warning. Having no system is refused without a log line,
// since an engine may run without one.
bool AudioSource::canPlay(const char* what) const
{
    if (!isActiveAndEnabled()) {
        Log::warning(fmt::format("{} on the disabled audio source of '{}' is ignored", what, gameObject().path()));
        return false;
    }
    return system() != nullptr;
}

void AudioSource::play()
{
    // A source without a clip plays nothing; that is normal while it is set up.
    if (clip && canPlay("play")) {
        system()->playMain(*this);
    }
}

void AudioSource::playOneShot(const AudioClipRef& oneShot, float volumeScale)
{
    // An empty clip must not get past here: the system asks each voice's clip for its length
    // without a null check.
    if (!oneShot) {
        Log::error(fmt::format("playOneShot without a clip on the audio source of '{}'", gameObject().path()));
        return;
    }
    if (canPlay("playOneShot")) {
        system()->playOneShot(*this, oneShot, volumeScale);
    }
}

void AudioSource::stop()
{
    // There is no enabled check, so a disabled source can still be silenced.
    if (AudioSystem* s = system()) {
        s->stop(*this);
    }
}

bool AudioSource::isPlaying() const
{
    const AudioSystem* s = system();
    return s && s->isPlaying(*this);
}

float AudioSource::time() const
{
    const AudioSystem* s = system();
    return s ? s->time(*this) : 0.0f;
}

void AudioSource::onEnabled()
{
    SubsystemMember::onEnabled();
    // Checked on each call of onEnabled, so a source enabled again starts its clip from the
    // beginning.
    if (playOnAwake) {
        play();
    }
}

} // namespace eng
