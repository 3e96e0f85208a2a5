/*
 * Keeps the list of sounding voices, moves them along in time and works out how loud and from
 * which direction each is heard. Sources add voices through playMain and playOneShot; lateFrame
 * then advances them, drops the finished ones, places the rest against the active listener and
 * passes the list to the renderer, if there is one. Sources and listeners are held as raw
 * pointers, so they must leave before they are destroyed.
 */
#include "platform/engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/detail/OpenAlRenderer.h"

namespace eng {

namespace {

constexpr float kMaxPitch = 3.0f;
constexpr float kMinDistance = 0.01f;

// With near 2 and far 10, a distance of 1 gives 1, 4 gives 0.5 and 50 gives 0.2. Raising far to at
// least near keeps the clamp's bounds in order, and the floor under near rules out a division by
// zero.
float rolloff(const AudioSource& s, float distance)
{
    const float near = std::max(kMinDistance, s.minDistance);
    const float far = std::max(near, s.maxDistance);
    return near / std::clamp(distance, near, far);
}

} // namespace

AudioSystem::AudioSystem(Engine& engine, AudioOptions options) : engine_(engine)
{
    switch (options.output) {
    case AudioOutput::Silent:
        break;
    case AudioOutput::Device:
        renderer_ = OpenAlRenderer::openDevice(options.deviceName);
        // A null renderer is a normal state from here on: voices still advance and end as with
        // Silent output.
        if (!renderer_) {
            Log::info("No sound device could be opened; the game runs without sound.");
        }
        break;
    case AudioOutput::Loopback:
        renderer_ = OpenAlRenderer::openLoopback(options.loopbackRate);
        if (!renderer_) {
            Log::info("The loopback sound device could not be opened; the game runs without sound.");
        }
        break;
    }
}

// Defined here because destroying the unique_ptr needs OpenAlRenderer as a complete type, which
// the header only declares.
AudioSystem::~AudioSystem() = default;

void AudioSystem::setVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSystem::setEffectsVolume(float volume) { effectsVolume_ = std::clamp(volume, 0.0f, 1.0f); }

AudioListener* AudioSystem::activeListener() const { return listeners_.empty() ? nullptr : listeners_.back(); }

void AudioSystem::join(AudioListener& listener)
{
    // A listener can arrive twice, by being enabled and again through sceneLoaded. The repeat must
    // not move it to the back, as the last entry is the one heard.
    if (std::find(listeners_.begin(), listeners_.end(), &listener) != listeners_.end()) {
        return;
    }
    listeners_.push_back(&listener);
    // Testing for exactly two warns when the second listener joins, not again for a third.
    if (listeners_.size() == 2) {
        Log::warning(fmt::format("More than one audio listener is enabled; only the one on '{}' is heard",
                                 listener.gameObject().path()));
    }
}

void AudioSystem::leave(AudioListener& listener) { std::erase(listeners_, &listener); }

void AudioSystem::start(AudioSource& source, const AudioClipRef& clip, float volumeScale, bool main)
{
    AudioVoice voice;
    voice.id = nextVoiceId_++;
    voice.source = &source;
    voice.clip = clip;
    voice.volumeScale = std::max(0.0f, volumeScale);
    voice.main = main;
    // Placed at once so that gain and direction already hold before the next lateFrame.
    place(voice, activeListener());
    voices_.push_back(std::move(voice));
}

void AudioSystem::playMain(AudioSource& source)
{
    // One-shots have `main` false, so they play on when the source's own clip restarts.
    std::erase_if(voices_, [&](const AudioVoice& v) { return v.source == &source && v.main; });
    start(source, source.clip, 1.0f, true);
}

void AudioSystem::playOneShot(AudioSource& source, const AudioClipRef& clip, float volumeScale)
{
    start(source, clip, volumeScale, false);
}

void AudioSystem::stop(AudioSource& source)
{
    std::erase_if(voices_, [&](const AudioVoice& v) { return v.source == &source; });
}

bool AudioSystem::isPlaying(const AudioSource& source) const
{
    return std::any_of(voices_.begin(), voices_.end(), [&](const AudioVoice& v) { return v.source == &source; });
}

const AudioVoice* AudioSystem::mainVoice(const AudioSource& source) const
{
    for (const AudioVoice& v : voices_) {
        if (v.source == &source && v.main) {
            return &v;
        }
    }
    return nullptr;
}

float AudioSystem::time(const AudioSource& source) const
{
    const AudioVoice* v = mainVoice(source);
    return v ? static_cast<float>(v->position) : 0.0f;
}

float AudioSystem::heardGain(const AudioSource& source) const
{
    const AudioVoice* v = mainVoice(source);
    // Voices keep their gain while paused, so the pause has to be applied here.
    return v && !paused_ ? v->gain : 0.0f;
}

void AudioSystem::advance(float dt)
{
    for (AudioVoice& v : voices_) {
        v.pitch = std::clamp(v.source->pitch, 0.0f, kMaxPitch);
        v.looping = v.main && v.source->loop;
        // A new voice sits out its first step, so time from before it began does not skip the
        // clip's opening.
        if (v.fresh) {
            v.fresh = false;
            continue;
        }
        v.position += static_cast<double>(dt) * v.pitch;
        const double length = v.clip->length();
        // fmod keeps the overshoot: a 1.5 second loop at 1.6 goes on from 0.1. The length test
        // keeps a zero length out of fmod.
        if (v.looping && length > 0.0 && v.position >= length) {
            v.position = std::fmod(v.position, length);
        }
    }
    // Since looping is refreshed above, switching a source's loop off lets its voice run to the
    // end and be dropped here.
    std::erase_if(voices_, [](const AudioVoice& v) { return !v.looping && v.position >= v.clip->length(); });
}

void AudioSystem::place(AudioVoice& voice, const AudioListener* listener) const
{
    const AudioSource& s = *voice.source;
    voice.pitch = std::clamp(s.pitch, 0.0f, kMaxPitch);
    voice.looping = voice.main && s.loop;
    // Only the gain goes to 0; the position still moves, so a sound unmuted later is heard from
    // where it has got to.
    if (!listener || s.mute) {
        voice.gain = 0.0f;
        voice.direction = Vec3(0.0f, 0.0f, 1.0f);
        return;
    }
    const float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
    const Transform& ears = listener->transform();
    const Vec3 offset = ears.inverseTransformDirection(s.transform().position() - ears.position());
    const float distance = glm::length(offset);
    // Blends between no falloff and the full rolloff: a rolloff of 0.2 at blend 0.5 gives 0.6.
    const float attenuation = 1.0f + (rolloff(s, distance) - 1.0f) * blend;
    voice.gain = std::clamp(s.volume, 0.0f, 1.0f) * voice.volumeScale * attenuation * volume_ *
                 (s.interfaceSound ? 1.0f : effectsVolume_);
    // A partly flat sound is pulled towards straight ahead, which a pair of
    // speakers hears as the middle.
    const Vec3 ahead(0.0f, 0.0f, 1.0f);
    // A source at the listener's own position has no direction, and dividing by its distance would
    // not give a usable one.
    const Vec3 towards = distance > 1e-4f ? offset / distance : ahead;
    const Vec3 mixed = ahead + (towards - ahead) * blend;
    // A source directly behind at blend 0.5 cancels out to a zero vector, which cannot be
    // normalised, so it falls back to ahead.
    voice.direction = glm::length(mixed) > 1e-4f ? glm::normalize(mixed) : ahead;
}

// The clock moves before placing and rendering, so the renderer gets no finished voices and sees
// this frame's gains. A pause stops only the clock; placing goes on.
void AudioSystem::lateFrame(float /*scaledDt*/)
{
    if (!paused_) {
        advance(engine_.time().unscaledDeltaTime);
    }
    const AudioListener* listener = activeListener();
    for (AudioVoice& v : voices_) {
        place(v, listener);
    }
    if (renderer_) {
        renderer_->update(voices_, paused_);
    }
}

void AudioSystem::sceneLoaded(Scene& scene)
{
    // A system added after the scene went live has missed the listeners' enabling.
    for (AudioListener* l : scene.findComponents<AudioListener>()) {
        if (l->enabled()) {
            join(*l);
        }
    }
}

void AudioSystem::sceneUnloading(Scene& /*scene*/)
{
    // Both lists point into the scene being unloaded, so they are emptied before anything can
    // follow those pointers.
    voices_.clear();
    listeners_.clear();
    if (renderer_) {
        renderer_->update(voices_, paused_);
    }
}

std::vector<float> AudioSystem::renderLoopback(int frames)
{
    return renderer_ ? renderer_->renderLoopback(frames) : std::vector<float>{};
}

} // namespace eng
