#pragma once

#include <cmath>
#include <numbers>

#include "platform/engine/audio/Synthesiser.h"

namespace eng {

// A phase-accumulating oscillator at the synthesiser's rate: each call moves
// on one sample at the pitch given, so a gliding pitch stays continuous.
class Oscillator {
public:
    float sine(float hz) { return std::sin(kTwoPi * advance(hz)); }
    // From -1 up to 1 once a cycle.
    float saw(float hz) { return 2.0f * advance(hz) - 1.0f; }

private:
    static constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
    static constexpr float kRate = static_cast<float>(Synthesiser::kSampleRate);

    float advance(float hz)
    {
        const float p = phase_;
        phase_ = std::fmod(phase_ + hz / kRate, 1.0f);
        return p;
    }

    float phase_ = 0.0f;
};

} // namespace eng
