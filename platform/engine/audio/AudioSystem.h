#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Subsystem.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioVoice.h"

namespace eng {

class AudioListener;
class AudioSource;
class Engine;
class OpenAlRenderer;

enum class AudioOutput {
    Silent,   // keep the playback state only: headless runs and tests
    Device,   // the system's sound device, if one opens
    Loopback, // render into memory on request, for tests
};

struct AudioOptions {
    AudioOutput output = AudioOutput::Silent;
    // A named device; empty opens the default one.
    std::string deviceName;
    int loopbackRate = 44100;
};

// What plays, from where and how far through, on the engine's unscaled clock:
// sounds run on while the game is frozen at time scale 0, unless paused here.
// The state is the same with or without a device; a device only renders it.
class AudioSystem : public Subsystem {
public:
    explicit AudioSystem(Engine& engine, AudioOptions options = {});
    ~AudioSystem() override;

    // True when a device (or loopback) renders the sound.
    bool rendering() const { return renderer_ != nullptr; }

    // Paused, every sound holds where it is and nothing is heard.
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }
    // The loudness of everything, clamped to [0, 1].
    void setVolume(float volume);
    float volume() const { return volume_; }
    // The loudness of every sound but the interface's own (sources marked
    // `interfaceSound`), on top of the volume, clamped to [0, 1].
    void setEffectsVolume(float volume);
    float effectsVolume() const { return effectsVolume_; }

    AudioListener* activeListener() const;
    const std::vector<AudioVoice>& voices() const { return voices_; }
    // The loudness heard from this source's own clip as of the last clock
    // step, with distance, mute and the listener applied; 0 when it is silent.
    float heardGain(const AudioSource& source) const;

    // Loopback only: renders `frames` stereo frames of what plays now, as
    // interleaved left/right samples; empty for any other output.
    std::vector<float> renderLoopback(int frames);

    // --- used by AudioSource and AudioListener ---
    void playMain(AudioSource& source);
    void playOneShot(AudioSource& source, const AudioClipRef& clip, float volumeScale);
    void stop(AudioSource& source);
    bool isPlaying(const AudioSource& source) const;
    float time(const AudioSource& source) const;
    // A source is the system's only while it plays, so it joins by playing
    // and leaves by stopping.
    void leave(AudioSource& source) { stop(source); }
    void join(AudioListener& listener);
    void leave(AudioListener& listener);

    void sceneLoaded(Scene& scene) override;
    void sceneUnloading(Scene& scene) override;
    void lateFrame(float dt) override;

private:
    void start(AudioSource& source, const AudioClipRef& clip, float volumeScale, bool main);
    void advance(float dt);
    void place(AudioVoice& voice, const AudioListener* listener) const;
    const AudioVoice* mainVoice(const AudioSource& source) const;

    Engine& engine_;
    std::unique_ptr<OpenAlRenderer> renderer_;
    std::vector<AudioVoice> voices_;
    std::vector<AudioListener*> listeners_;
    std::uint64_t nextVoiceId_ = 1;
    bool paused_ = false;
    float volume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

} // namespace eng
