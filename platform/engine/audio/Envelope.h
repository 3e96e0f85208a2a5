#pragma once

#include <algorithm>
#include <cmath>

namespace eng::envelope {

// Shapes over a voice's time `t` in seconds, to multiply its loudness or pitch by.

// Dies away by a factor e every `tau` seconds.
inline float decay(float t, float tau) { return std::exp(-t / tau); }
// Rises straight from 0 to 1 over `attack` seconds, then holds 1.
inline float rise(float t, float attack) { return std::min(1.0f, t / attack); }
// From a to b, exponentially, over `span` seconds, then holding b.
inline float glide(float t, float a, float b, float span)
{
    const float k = std::clamp(t / span, 0.0f, 1.0f);
    return a * std::pow(b / a, k);
}

} // namespace eng::envelope
