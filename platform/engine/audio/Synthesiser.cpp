#include "platform/engine/audio/Synthesiser.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

namespace {

constexpr float kRate = static_cast<float>(Synthesiser::kSampleRate);
// Headroom below full scale, so mixing two clips rarely clips either.
constexpr float kPeak = 0.85f;

} // namespace

AudioClipRef Synthesiser::render(std::string name, float seconds, const Voice& voice, float level)
{
    const auto count = static_cast<std::size_t>(seconds * kRate);
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] = voice(static_cast<float>(i) / kRate);
    }
    float peak = 0.0f;
    for (float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    const float gain = peak > 0.0f ? kPeak * level / peak : 0.0f;
    // Short fades at both ends: a sample that starts or stops off zero clicks.
    const auto fadeIn = static_cast<std::size_t>(0.001f * kRate);
    const auto fadeOut = static_cast<std::size_t>(0.01f * kRate);
    for (std::size_t i = 0; i < count; ++i) {
        float g = gain;
        if (i < fadeIn) {
            g *= static_cast<float>(i) / static_cast<float>(fadeIn);
        }
        if (count - i <= fadeOut) {
            g *= static_cast<float>(count - i - 1) / static_cast<float>(fadeOut);
        }
        samples[i] *= g;
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), kSampleRate);
}

} // namespace eng
