/*
 * Keeps the clock of one playing clip and writes its sampled pose into an object hierarchy. start
 * picks a clip index and rewinds; each advance then moves the clock, wraps or ends it, and has
 * apply write the pose through the pointers that findTargets looked up. The caller hands in the
 * clip itself on each advance, as start keeps only the index.
 */
#include "platform/engine/animation/ClipPlayback.h"

#include <fmt/format.h>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/animation/AnimationClip.h"

namespace eng {

void ClipPlayback::start(std::size_t clip)
{
    clip_ = clip;
    elapsed_ = 0.0f;
    playing_ = true;
}

void ClipPlayback::advance(const AnimationClip& clip, GameObject& root, float dt)
{
    if (!playing_) {
        return;
    }
    elapsed_ += dt;
    if (clip.wrapMode == WrapMode::Loop) {
        // Keep the clock small so that long loops keep their precision.
        elapsed_ = clip.localTime(elapsed_);
    } else if (elapsed_ >= clip.length) {
        // The final step still reaches apply: at length 2, a clock of 1.9 and a dt of 0.2 set it
        // to 2, the pose there is written, and later calls return early.
        elapsed_ = clip.length;
        playing_ = false;
    }
    apply(clip, root);
}

void ClipPlayback::findTargets(const AnimationClip& clip, GameObject& root)
{
    targets_.clear();
    for (const auto& track : clip.tracks) {
        GameObject* target = track.path.empty() ? &root : root.findChild(track.path);
        if (!target && reported_.insert(clip.name + "/" + track.path).second) {
            Log::error(
                fmt::format("'{}': clip '{}' animates '{}', which is not there", root.path(), clip.name, track.path));
        }
        // Missing targets are stored as null so that targets_ matches clip.tracks index for index,
        // which apply relies on.
        targets_.push_back(target);
    }
    targetsClip_ = &clip;
    targetsRoot_ = &root;
    targetsVersion_ = GameObject::structureVersion();
}

void ClipPlayback::apply(const AnimationClip& clip, GameObject& root)
{
    if (targetsClip_ != &clip || targetsRoot_ != &root || targetsVersion_ != GameObject::structureVersion() ||
        targets_.size() != clip.tracks.size()) {
        findTargets(clip, root);
    }
    const float t = clip.localTime(elapsed_);
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const auto& track = clip.tracks[i];
        GameObject* target = targets_[i];
        if (!target) {
            continue;
        }
        Transform& tf = target->transform();
        // A channel without keys leaves that part of the transform as it was.
        if (!track.position.empty()) {
            tf.setLocalPosition(AnimationClip::sample(track.position, t));
        }
        if (!track.rotation.empty()) {
            tf.setLocalEulerAngles(AnimationClip::sample(track.rotation, t));
        }
        if (!track.scale.empty()) {
            tf.setLocalScale(AnimationClip::sample(track.scale, t));
        }
    }
}

} // namespace eng
