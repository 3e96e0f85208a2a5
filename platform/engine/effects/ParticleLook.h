#pragma once

#include "platform/engine/core/Math.h"

namespace eng {

// How the particles of a burst leave and fade, wherever the burst goes: a
// burst is one of these with a place and a direction, and an emitter in the
// scene carries one as its fields.
struct ParticleLook {
    int count = 10;
    float speed = 2.0f;
    float speedJitter = 0.5f;
    float spread = 30.0f;
    float lifetime = 0.5f;
    float size = 0.1f;
    // Size at the end of its life, as a share of `size`.
    float endSize = 0.2f;
    Color color = Color::white();
    // Metres per second squared pulling down (negative lifts, as smoke).
    float gravity = 0.0f;
};

} // namespace eng
