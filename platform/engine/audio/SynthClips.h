#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/audio/AudioClip.h"

namespace eng {

// Sounds made in code, so the game ships no sound files it did not make.
// Every clip is the same on every run (its noise has a fixed seed) and peaks
// below full scale.
//
//   "click"      a short interface tick
//   "shot"       a rifle report with a short echo
//   "impact"     a bullet striking something solid
//   "footstep"   a soft step on the ground
//   "pickup"     two rising notes
//   "deathCry"   a falling cry of a person hit
//   "explosion"  a blast with a long rumble
//   animal calls:
//   "roar"       a big cat (lion)
//   "snarl"      a short, hissing big-cat call (cheetah)
//   "growl"      a deep, rattling growl (bear)
//   "howl"       a rising, long call (wolf)
//   "bark"       a short yelp (fox)
//   "grunt"      a low, heavy bellow (hippopotamus, gorilla)
//   "bleat"      a high, wavering call (deer)
class SynthClips {
public:
    static constexpr int kSampleRate = 44100;

    static std::vector<std::string> names();
    // Empty for a name that is not one of the above.
    static AudioClipRef make(std::string_view name);
    static std::vector<AudioClipRef> all();
};

} // namespace eng
