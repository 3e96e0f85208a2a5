#pragma once

#include <cstdint>

#include "platform/engine/core/Math.h"
#include "platform/engine/audio/AudioClip.h"

namespace eng {

class AudioSource;

// One clip sounding from one source. The sound system keeps these on the
// engine's clock and hands them to the device, which only renders them.
struct AudioVoice {
    std::uint64_t id = 0;
    AudioSource* source = nullptr;
    AudioClipRef clip;
    float volumeScale = 1.0f;
    // Seconds into the clip; a looping voice wraps.
    double position = 0.0;
    // The source's own clip (from play) rather than one played over it.
    bool main = false;
    bool looping = false;
    // Started since the last clock step: it has not sounded yet.
    bool fresh = true;

    // Worked out on every clock step from the source and the listener:
    float gain = 0.0f;
    float pitch = 1.0f;
    // Where it is heard from, relative to the listener (x right, y up, z
    // ahead), as a unit vector; straight ahead for flat sounds.
    Vec3 direction{0.0f, 0.0f, 1.0f};
};

} // namespace eng
