#include "platform/engine/audio/detail/OpenAlRenderer.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>

namespace eng {

namespace {

// Further apart than this, the device is moved back to where the clock says
// the voice is (after a stall, a pitch change or device drift).
constexpr double kResyncSeconds = 0.1;
// OpenAL takes no pitch of 0; such a voice is paused instead.
constexpr float kMinPitch = 0.01f;

std::vector<ALshort> toPcm16(const std::vector<float>& samples)
{
    std::vector<ALshort> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        return static_cast<ALshort>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return pcm;
}

// While a device is looked for, ALSA's library writes a dozen lines to the
// terminal for a machine without a sound card, and OpenAL Soft one more of
// its own; the game says it once, in its own words. ALSA is reached the way
// OpenAL Soft reaches it, by its shared library, so a machine without it
// needs nothing here. Its own handler is back once the look is over.
class QuietDeviceProbe {
public:
    QuietDeviceProbe()
    {
        // Read once, at OpenAL Soft's first call; a level the user set stays.
        setenv("ALSOFT_LOGLEVEL", "0", 0);
#ifndef __EMSCRIPTEN__
        // A browser has no ALSA, and its dlopen, without dynamic linking, aborts.
        alsa_ = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (alsa_) {
            setHandler_ = reinterpret_cast<SetHandler>(dlsym(alsa_, "snd_lib_error_set_handler"));
        }
#endif
        if (setHandler_) {
            setHandler_(&ignore);
        }
    }
    ~QuietDeviceProbe()
    {
        if (setHandler_) {
            setHandler_(nullptr); // ALSA's default: its errors after the look are real ones
        }
        if (alsa_) {
            dlclose(alsa_);
        }
    }
    QuietDeviceProbe(const QuietDeviceProbe&) = delete;
    QuietDeviceProbe& operator=(const QuietDeviceProbe&) = delete;

private:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    static void ignore(const char*, int, const char*, int, const char*, ...) {}

    void* alsa_ = nullptr;
    SetHandler setHandler_ = nullptr;
};

struct LoopbackCalls {
    LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
    LPALCISRENDERFORMATSUPPORTEDSOFT supported = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;

    static LoopbackCalls find()
    {
        LoopbackCalls c;
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
            return c;
        }
        c.open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        c.supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
            alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
        c.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        return c;
    }
    bool complete() const { return open && supported && render; }
};

} // namespace

struct OpenAlRenderer::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr; // loopback only
    // One buffer per clip; the reference keeps the clip (and its address) alive.
    std::map<const AudioClip*, std::pair<AudioClipRef, ALuint>> buffers;
    std::map<std::uint64_t, ALuint> sources;

    ~Impl()
    {
        if (context) {
            alcMakeContextCurrent(context);
            for (auto& [id, source] : sources) {
                alSourceStop(source);
                alDeleteSources(1, &source);
            }
            for (auto& [clip, entry] : buffers) {
                alDeleteBuffers(1, &entry.second);
            }
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) {
            alcCloseDevice(device);
        }
    }

    bool makeContext(const ALCint* attributes)
    {
        context = alcCreateContext(device, attributes);
        if (!context || !alcMakeContextCurrent(context)) {
            return false;
        }
        // Distance and mute are already in each voice's gain; OpenAL only pans.
        alDistanceModel(AL_NONE);
        return true;
    }

    ALuint bufferFor(const AudioClipRef& clip)
    {
        const auto it = buffers.find(clip.get());
        if (it != buffers.end()) {
            return it->second.second;
        }
        ALuint buffer = 0;
        alGetError();
        alGenBuffers(1, &buffer);
        const auto pcm = toPcm16(clip->samples());
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(ALshort)),
                     clip->sampleRate());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers.emplace(clip.get(), std::make_pair(clip, buffer));
        return buffer;
    }

    // Zero when the device has no source left or the clip would not load.
    ALuint sourceFor(const AudioVoice& voice)
    {
        const auto it = sources.find(voice.id);
        if (it != sources.end()) {
            return it->second;
        }
        const ALuint buffer = bufferFor(voice.clip);
        if (buffer == 0) {
            return 0;
        }
        ALuint source = 0;
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            return 0;
        }
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(voice.position));
        sources.emplace(voice.id, source);
        return source;
    }

    static void apply(ALuint source, const AudioVoice& voice, bool paused)
    {
        alSourcef(source, AL_GAIN, voice.gain);
        alSourcef(source, AL_PITCH, std::max(kMinPitch, voice.pitch));
        alSourcei(source, AL_LOOPING, voice.looping ? AL_TRUE : AL_FALSE);
        // Ours is left-handed with z ahead; OpenAL looks down -z.
        alSource3f(source, AL_POSITION, voice.direction.x, voice.direction.y, -voice.direction.z);

        ALint state = AL_INITIAL;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        const bool hold = paused || voice.pitch < kMinPitch;
        if (hold) {
            if (state == AL_PLAYING) {
                alSourcePause(source);
            }
            return;
        }
        if (state == AL_PLAYING || state == AL_PAUSED) {
            ALfloat offset = 0.0f;
            alGetSourcef(source, AL_SEC_OFFSET, &offset);
            double apart = std::abs(offset - voice.position);
            if (voice.looping) {
                // Either side of the loop point is close, not a clip length apart.
                apart = std::min(apart, voice.clip->length() - apart);
            }
            if (apart > kResyncSeconds) {
                alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(voice.position));
            }
        }
        if (state != AL_PLAYING && state != AL_STOPPED) {
            alSourcePlay(source);
        }
    }

    void update(const std::vector<AudioVoice>& voices, bool paused)
    {
        alcMakeContextCurrent(context);
        std::set<std::uint64_t> live;
        for (const AudioVoice& v : voices) {
            live.insert(v.id);
            if (const ALuint source = sourceFor(v)) {
                apply(source, v, paused);
            }
        }
        for (auto it = sources.begin(); it != sources.end();) {
            if (live.count(it->first)) {
                ++it;
                continue;
            }
            alSourceStop(it->second);
            alDeleteSources(1, &it->second);
            it = sources.erase(it);
        }
    }
};

OpenAlRenderer::OpenAlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

OpenAlRenderer::~OpenAlRenderer() = default;

std::unique_ptr<OpenAlRenderer> OpenAlRenderer::openDevice(const std::string& name)
{
    auto impl = std::make_unique<Impl>();
    {
        const QuietDeviceProbe quiet;
        impl->device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    }
    if (!impl->device || !impl->makeContext(nullptr)) {
        return nullptr;
    }
    return std::unique_ptr<OpenAlRenderer>(new OpenAlRenderer(std::move(impl)));
}

std::unique_ptr<OpenAlRenderer> OpenAlRenderer::openLoopback(int sampleRate)
{
    const LoopbackCalls calls = LoopbackCalls::find();
    if (!calls.complete()) {
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->device = calls.open(nullptr);
    if (!impl->device || !calls.supported(impl->device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        return nullptr;
    }
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, sampleRate, 0};
    if (!impl->makeContext(attributes)) {
        return nullptr;
    }
    impl->renderSamples = calls.render;
    return std::unique_ptr<OpenAlRenderer>(new OpenAlRenderer(std::move(impl)));
}

void OpenAlRenderer::update(const std::vector<AudioVoice>& voices, bool paused) { impl_->update(voices, paused); }

std::vector<float> OpenAlRenderer::renderLoopback(int frames)
{
    if (!impl_->renderSamples || frames <= 0) {
        return {};
    }
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    alcMakeContextCurrent(impl_->context);
    impl_->renderSamples(impl_->device, out.data(), frames);
    return out;
}

} // namespace eng
