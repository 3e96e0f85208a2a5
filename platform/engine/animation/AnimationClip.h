#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/scene/FieldCodec.h"
#include "platform/engine/core/Math.h"

namespace eng {

enum class WrapMode { Once, Loop };

// Keyframed local transforms of an object and its children, addressed by
// child path. Clips are plain data: the same clip may drive many objects.
class AnimationClip {
public:
    struct Key {
        float time = 0.0f;
        Vec3 value{0.0f};
    };

    // One animated object. Channels without keys are left alone, so a clip
    // that only turns a wheel never fights the code that moves its car.
    struct Track {
        std::string path; // relative to the animated object; empty for the object itself
        std::vector<Key> position;
        std::vector<Key> rotation; // Euler angles in degrees, interpolated as angles
        std::vector<Key> scale;
    };

    AnimationClip() = default;
    AnimationClip(std::string clipName, float clipLength, WrapMode wrap);

    // The track for `path`, added when there is none yet.
    Track& track(const std::string& path);

    // Where a looped or finished clip samples when it has run for `elapsed` seconds.
    float localTime(float elapsed) const;

    // The value of `keys` at `time`: linear between keys, held beyond the ends.
    static Vec3 sample(const std::vector<Key>& keys, float time);

    std::string name;
    float length = 0.0f;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<Track> tracks;
    // For a walk or run cycle: the ground speed in metres per second its
    // stride was made for. The clip then plays as fast as its object really
    // moves over the ground, so the feet keep their hold; 0 plays it at its
    // own rate.
    float groundSpeed = 0.0f;
};

// A clip in scene data:
//     { "name": "Walk", "length": 1, "wrap": "loop",
//       "tracks": [ { "path": "Body/Leg", "rotation": [[0, 0, 0, 0], [0.5, 30, 0, 0]] } ] }
// Keys are [time, x, y, z] in rising time order; "length" defaults to the last key's
// time, "wrap" ("once" or "loop") to "once" and "groundSpeed" to 0.
template <> struct FieldCodec<AnimationClip> {
    static const char* name() { return "animation clip"; }
    static void read(AnimationClip& m, const nlohmann::json& v, FieldContext&);
};

} // namespace eng
