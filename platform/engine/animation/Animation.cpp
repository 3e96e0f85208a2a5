#include "platform/engine/animation/Animation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/animation/AnimationSystem.h"

namespace eng {

namespace {

// Beyond this many times its own pace a cycle is a blur, not a stride.
constexpr float kMostRate = 3.0f;

const Registration<Animation> registration("Animation", [](TypeBuilder<Animation>& t) {
    t.field("clip", &Animation::clip)
        .field("playAutomatically", &Animation::playAutomatically)
        .field("clips", &Animation::clips);
    t.method("stop", &Animation::stop);
});

} // namespace

template class SubsystemMember<Animation, AnimationSystem>;

bool Animation::play(const std::string& name)
{
    const auto index = clips.indexOf(name);
    if (!index) {
        Log::error(fmt::format("'{}': Animation has no clip named '{}'", gameObject().path(), name));
        return false;
    }
    if (!(playback_.playing() && playback_.clip() == index)) {
        playback_.start(*index);
    }
    return true;
}

void Animation::stop() { playback_.stop(); }

bool Animation::isPlaying(std::string_view name) const
{
    return playback_.playing() && playback_.clip() && clips.at(*playback_.clip()).name == name;
}

std::string Animation::currentClip() const
{
    return playback_.clip() ? clips.at(*playback_.clip()).name : std::string();
}

bool Animation::addClip(AnimationClip newClip)
{
    const std::string name = newClip.name;
    if (!clips.add(std::move(newClip))) {
        Log::error(fmt::format("'{}': Animation already has a clip named '{}'", gameObject().path(), name));
        return false;
    }
    return true;
}

void Animation::advance(float dt)
{
    const Vec3 now = gameObject().transform().position();
    const std::optional<Vec3> before = std::exchange(lastPosition_, now);
    if (playback_.clip()) {
        const AnimationClip& playing = clips.at(*playback_.clip());
        playRate_ = rateFor(playing, before, now, dt);
        playback_.advance(playing, gameObject(), dt * playRate_);
    }
}

// Over the ground only: a hop or a slope does not quicken the stride. The
// first step has nothing to compare with and counts as standing.
float Animation::rateFor(const AnimationClip& playing, const std::optional<Vec3>& before, const Vec3& now, float dt)
{
    if (playing.groundSpeed <= 0.0f) {
        return 1.0f;
    }
    if (!before || dt <= 0.0f) {
        return 0.0f;
    }
    const Vec3 moved = now - *before;
    const float speed = std::sqrt(moved.x * moved.x + moved.z * moved.z) / dt;
    // An object put somewhere new jumps in one step; its legs do not spin for it.
    return std::min(speed / playing.groundSpeed, kMostRate);
}

void Animation::onCreated()
{
    if (playAutomatically && !clip.empty()) {
        play(clip);
    }
}

} // namespace eng
