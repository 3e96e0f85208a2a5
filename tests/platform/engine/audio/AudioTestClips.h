#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/engine/audio/Envelope.h"
#include "platform/engine/audio/Oscillator.h"
#include "platform/engine/audio/SynthNoise.h"
#include "platform/engine/audio/Synthesiser.h"

namespace testing_support {

// A plain tone of a known length, added to the clip library under `name`.
inline eng::AudioClipRef addToneClip(const std::string& name, float seconds, int rate = 1000)
{
    std::vector<float> samples(static_cast<std::size_t>(seconds * static_cast<float>(rate)), 0.5f);
    auto clip = std::make_shared<const eng::AudioClip>(name, std::move(samples), rate);
    eng::AudioClipLibrary::instance().add(clip);
    return clip;
}

// A steady 220 Hz hum of two seconds, for looping, added under `name`.
inline eng::AudioClipRef addHumClip(const std::string& name)
{
    eng::Oscillator tone;
    auto clip = eng::Synthesiser::render(name, 2.0f, [=](float) mutable { return tone.sine(220.0f); }, 0.5f);
    eng::AudioClipLibrary::instance().add(clip);
    return clip;
}

// A short burst of noise, loud at once and dying away, added under `name`.
inline eng::AudioClipRef addBangClip(const std::string& name)
{
    eng::SynthNoise noise(3);
    auto clip = eng::Synthesiser::render(name, 0.4f, [=](float t) mutable {
        return noise.next() * eng::envelope::decay(t, 0.08f);
    });
    eng::AudioClipLibrary::instance().add(clip);
    return clip;
}

} // namespace testing_support
