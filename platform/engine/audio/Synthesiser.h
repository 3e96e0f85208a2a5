#pragma once

#include <functional>
#include <string>

#include "platform/engine/audio/AudioClip.h"

namespace eng {

// Makes clips in code from a voice: a function from time (seconds) to a
// sample. Voices are built from the pieces beside it (SynthNoise, Oscillator,
// LowPass and the envelope shapes), all at kSampleRate, so a clip made from
// the same voice is the same on every run.
class Synthesiser {
public:
    static constexpr int kSampleRate = 44100;

    using Voice = std::function<float(float t)>;

    // Samples `voice` for `seconds`, scaled so its loudest sample peaks below
    // full scale, with short fades at both ends so it neither clicks in nor out.
    // `level` lowers that peak: steady tones sound far louder than bangs of the
    // same peak, so they are made quieter to sit with them.
    static AudioClipRef render(std::string name, float seconds, const Voice& voice, float level = 1.0f);
};

} // namespace eng
