#pragma once

#include <cstdint>

namespace eng {

// White noise in [-1, 1) from its own seeded stream: the game's seeded random
// numbers must not move because a sound was made, and a clip made with the
// same seed is the same on every run.
class SynthNoise {
public:
    // A seed of 0 gives silence: the stream never leaves it.
    explicit SynthNoise(std::uint32_t seed) : state_(seed) {}

    float next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

} // namespace eng
