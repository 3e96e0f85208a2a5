#pragma once

#include <cmath>
#include <numbers>

#include "platform/engine/audio/Synthesiser.h"

namespace eng {

// A one-pole low-pass filter at the synthesiser's rate: it softens noise into
// rumble and takes the buzz off a saw. Chain two for a steeper slope.
class LowPass {
public:
    explicit LowPass(float cutoffHz) : a_(1.0f - std::exp(-kTwoPi * cutoffHz / kRate)) {}

    float operator()(float x)
    {
        y_ += a_ * (x - y_);
        return y_;
    }

private:
    static constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
    static constexpr float kRate = static_cast<float>(Synthesiser::kSampleRate);

    float a_;
    float y_ = 0.0f;
};

} // namespace eng
