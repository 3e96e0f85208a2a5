#pragma once

#include <string>
#include <vector>

namespace sniper {

// The wild animals' calls, made in code and added to the engine's clip
// library by name when the program starts:
//
//   "roar"   a big cat (lion)
//   "snarl"  a short, hissing big-cat call (cheetah)
//   "growl"  a deep, rattling growl (bear)
//   "howl"   a rising, long call (wolf)
//   "bark"   a short yelp (fox)
//   "grunt"  a low, heavy bellow (hippopotamus, gorilla)
//   "bleat"  a high, wavering call (deer)
//
// Every clip is the same on every run (its noise has a fixed seed) and peaks
// below full scale.
class AnimalCalls {
public:
    static std::vector<std::string> names();
};

} // namespace sniper
