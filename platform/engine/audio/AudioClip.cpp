/*
 * Checks the sample rate once, at construction, so that working out the length never divides by
 * zero.
 */
#include "platform/engine/audio/AudioClip.h"

#include <stdexcept>

namespace eng {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate)
{
    if (sampleRate_ <= 0) {
        throw std::invalid_argument("audio clip '" + name_ + "' needs a positive sample rate");
    }
}

float AudioClip::length() const
{
    // 22050 samples at 44100 give 0.5 seconds.
    return static_cast<float>(static_cast<double>(samples_.size()) / sampleRate_);
}

} // namespace eng
