#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// A sound: mono samples in [-1, 1] at a sample rate. Clips never change once
// made, so any number of sources can share one.
class AudioClip {
public:
    // Throws std::invalid_argument for a sample rate that is not positive.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    std::size_t sampleCount() const { return samples_.size(); }
    int sampleRate() const { return sampleRate_; }
    // In seconds, at pitch 1.
    float length() const;

private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
};

// How components hold a clip; empty means no clip. Shared, so a clip stays
// valid while anything still plays it.
using AudioClipRef = std::shared_ptr<const AudioClip>;

} // namespace eng
