/*
 * Turns clip definitions in JSON into keyframe data and works out what that data gives at a moment
 * in time. Reading goes from clip to track to channel, and each level that catches a FieldError
 * puts its own place in front of the message. For playback, localTime folds the elapsed time into
 * the clip and sample interpolates one channel there. Sampling relies on keys in rising time
 * order, which readKeys enforces for scene data and code that fills tracks by hand must keep
 * itself.
 */
#include "platform/engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace eng {

AnimationClip::AnimationClip(std::string clipName, float clipLength, WrapMode wrap)
    : name(std::move(clipName)), length(clipLength), wrapMode(wrap)
{
}

AnimationClip::Track& AnimationClip::track(const std::string& path)
{
    for (Track& t : tracks) {
        if (t.path == path) {
            return t;
        }
    }
    // The reference returned points into the vector, so adding another track may leave it
    // dangling.
    tracks.push_back(Track{path, {}, {}, {}});
    return tracks.back();
}

float AnimationClip::localTime(float elapsed) const
{
    if (length <= 0.0f) {
        return 0.0f;
    }
    if (wrapMode == WrapMode::Loop) {
        // With a length of 1, an elapsed 2.5 gives 0.5. The remainder takes the sign of elapsed,
        // so -0.25 stays negative and is shifted up to 0.75.
        const float t = std::fmod(elapsed, length);
        return t < 0.0f ? t + length : t;
    }
    return std::clamp(elapsed, 0.0f, length);
}

Vec3 AnimationClip::sample(const std::vector<Key>& keys, float time)
{
    // Zero is no neutral value for a scale, so a channel without keys has to be skipped before
    // sampling, not applied.
    if (keys.empty()) {
        return Vec3(0.0f);
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    // The first key later than `time`; keys sharing a time make a step.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Key& k) { return t < k.time; });
    if (next == keys.end()) {
        return keys.back().value;
    }
    // There is a key before next, because times up to the first key have already returned.
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    // Between a key of 0 at time 0 and one of 30 at time 0.5, time 0.25 gives f = 0.5 and a value
    // of 15.
    const float f = span > 0.0f ? (time - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * f;
}

namespace {

// Refusing unknown keys turns a misspelt optional key into an error; otherwise it would silently
// leave the default in force.
void expectKeys(const nlohmann::json& v, std::initializer_list<const char*> allowed, const char* what)
{
    detail::expect(v.is_object(), what, v);
    for (const auto& item : v.items()) {
        // Clang before 16 cannot capture a structured binding in a lambda.
        const std::string& key = item.key();
        if (std::find_if(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }) == allowed.end()) {
            throw FieldError(fmt::format("unknown key '{}'", key));
        }
    }
}

std::vector<AnimationClip::Key> readKeys(const nlohmann::json& v, const char* channel)
{
    detail::expect(v.is_array(), "an array of [time, x, y, z] keys", v);
    std::vector<AnimationClip::Key> keys;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const auto n = detail::readNumbers<4>(v[i], "a key [time, x, y, z]");
        if (n[0] < 0.0f) {
            throw FieldError(fmt::format("{} key {}: time {} is negative", channel, i, n[0]));
        }
        // Equal times pass, since two keys at one time are how a clip jumps from one value to
        // another.
        if (!keys.empty() && n[0] < keys.back().time) {
            throw FieldError(fmt::format("{} key {}: time {} comes before the key in front of it", channel, i, n[0]));
        }
        keys.push_back({n[0], Vec3(n[1], n[2], n[3])});
    }
    return keys;
}

AnimationClip::Track readTrack(const nlohmann::json& v)
{
    expectKeys(v, {"path", "position", "rotation", "scale"}, "a track object");
    AnimationClip::Track track;
    if (v.contains("path")) {
        detail::expect(v["path"].is_string(), "a child path", v["path"]);
        track.path = v["path"].get<std::string>();
    }
    if (v.contains("position")) {
        track.position = readKeys(v["position"], "position");
    }
    if (v.contains("rotation")) {
        track.rotation = readKeys(v["rotation"], "rotation");
    }
    if (v.contains("scale")) {
        track.scale = readKeys(v["scale"], "scale");
    }
    return track;
}

float lastKeyTime(const AnimationClip& clip)
{
    float last = 0.0f;
    for (const auto& t : clip.tracks) {
        for (const auto* keys : {&t.position, &t.rotation, &t.scale}) {
            if (!keys->empty()) {
                // Keys rise in time, so the last one of a channel is its latest.
                last = std::max(last, keys->back().time);
            }
        }
    }
    return last;
}

} // namespace

void FieldCodec<AnimationClip>::read(AnimationClip& m, const nlohmann::json& v, FieldContext&)
{
    expectKeys(v, {"name", "length", "wrap", "tracks", "groundSpeed"}, "a clip object");
    AnimationClip clip;
    // The name is checked ahead of the try block because the handler below puts it into the
    // message.
    detail::expect(v.contains("name") && v["name"].is_string() && !v["name"].get<std::string>().empty(),
                   "a clip with a \"name\"", v);
    clip.name = v["name"].get<std::string>();
    try {
        if (v.contains("wrap")) {
            const auto& wrap = v["wrap"];
            // A wrap that is not a string compares unequal to both words and is refused here as
            // well.
            detail::expect(wrap == "once" || wrap == "loop", "\"once\" or \"loop\"", wrap);
            clip.wrapMode = wrap == "loop" ? WrapMode::Loop : WrapMode::Once;
        }
        if (v.contains("tracks")) {
            detail::expect(v["tracks"].is_array(), "an array of tracks", v["tracks"]);
            for (std::size_t i = 0; i < v["tracks"].size(); ++i) {
                try {
                    clip.tracks.push_back(readTrack(v["tracks"][i]));
                } catch (const FieldError& e) {
                    // Nested handlers build a path to the fault, such as "clip 'Walk': track 0:
                    // rotation key 1: time -1 is negative".
                    throw FieldError(fmt::format("track {}: {}", i, e.what()));
                }
            }
        }
        // A given length need not match the keys: with length 1 and the last key at 0.5, that
        // key's value is held for the second half.
        if (v.contains("length")) {
            clip.length = detail::readNumber(v["length"]);
            if (clip.length < 0.0f) {
                throw FieldError(fmt::format("length {} is negative", clip.length));
            }
        } else {
            // This has to follow the reading of the tracks, whose keys it measures; a clip without
            // keys gets length 0.
            clip.length = lastKeyTime(clip);
        }
        if (v.contains("groundSpeed")) {
            clip.groundSpeed = detail::readNumber(v["groundSpeed"]);
            // Written as a negated comparison so that NaN, which fails every ordering test, is
            // refused too.
            if (!(clip.groundSpeed >= 0.0f)) {
                throw FieldError(fmt::format("groundSpeed {} is negative", clip.groundSpeed));
            }
        }
    } catch (const FieldError& e) {
        throw FieldError(fmt::format("clip '{}': {}", clip.name, e.what()));
    }
    // Assigned at the very end, so a definition that throws leaves the target clip as it was.
    m = std::move(clip);
}

} // namespace eng
