#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/SubsystemMember.h"
#include "platform/engine/animation/AnimatorState.h"
#include "platform/engine/animation/ClipPlayback.h"

namespace eng {

class Animator;
class AnimationSystem;
extern template class SubsystemMember<Animator, AnimationSystem>; // in Animator.cpp

// Named bool parameters choose which state's clip plays. The states are
// tried in their order and the first whose parameter is true wins, so a
// "Dead" state listed first overrides whatever else is still set.
class Animator : public SubsystemMember<Animator, AnimationSystem> {
public:
    float speed = 1.0f; // playback speed; 0 holds the current pose
    std::vector<AnimatorState> states;
    // Parameters that select no state but that code may still set.
    std::vector<std::string> parameters;

    // An unknown parameter is an error line and changes nothing.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    void addState(std::string parameter, AnimationClip clip);
    // The clip of the state playing or last played; empty when none.
    std::string currentClip() const;
    bool isPlaying() const { return playback_.playing(); }

    // One step of the animation system.
    void advance(float dt);

protected:
    void onCreated() override;

private:
    std::optional<std::size_t> selectedState() const;

    std::map<std::string, bool, std::less<>> values_;
    std::optional<std::size_t> current_;
    ClipPlayback playback_;
};

} // namespace eng
