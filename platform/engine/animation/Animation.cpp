#include "platform/engine/animation/Animation.h"

#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registration.h"
#include "platform/engine/animation/AnimationSystem.h"

namespace eng {

namespace {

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
    if (playback_.clip()) {
        playback_.advance(clips.at(*playback_.clip()), gameObject(), dt);
    }
}

void Animation::onCreated()
{
    if (playAutomatically && !clip.empty()) {
        play(clip);
    }
}

} // namespace eng
