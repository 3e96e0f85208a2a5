#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/core/Math.h"
#include "platform/engine/core/SubsystemMember.h"
#include "platform/engine/animation/AnimationClips.h"
#include "platform/engine/animation/ClipPlayback.h"

namespace eng {

class Animation;
class AnimationSystem;
extern template class SubsystemMember<Animation, AnimationSystem>; // in Animation.cpp

// Plays one named clip at a time on its object, in game time; a walk or run
// cycle at the pace its object moves.
class Animation : public SubsystemMember<Animation, AnimationSystem> {
public:
    std::string clip; // the default clip
    bool playAutomatically = true;
    AnimationClips clips;

    // Starts the clip from its beginning, unless it is already playing: code
    // that asks for the same clip every step must not freeze it on its first
    // pose. An unknown name is an error line and returns false.
    bool play(const std::string& name);
    bool play() { return play(clip); }
    void stop();
    bool isPlaying() const { return playback_.playing(); }
    bool isPlaying(std::string_view name) const;
    // The clip playing or last played; empty when none.
    std::string currentClip() const;

    bool addClip(AnimationClip newClip);

    // One step of the animation system.
    void advance(float dt);
    // How fast the clip runs against game time: 1, or for a clip with a
    // ground speed the object's speed over the ground in the last step over it.
    float playRate() const { return playRate_; }

protected:
    void onCreated() override;

private:
    static float rateFor(const AnimationClip& playing, const std::optional<Vec3>& before, const Vec3& now, float dt);

    ClipPlayback playback_;
    float playRate_ = 1.0f;
    std::optional<Vec3> lastPosition_;
};

} // namespace eng
