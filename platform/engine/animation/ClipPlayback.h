#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace eng {

class AnimationClip;
class GameObject;

// The running state of one clip on one object: which clip, how far in, and
// whether it still plays. Shared by the clip player and the animator.
class ClipPlayback {
public:
    void start(std::size_t clip);
    void stop() { playing_ = false; }

    bool playing() const { return playing_; }
    std::optional<std::size_t> clip() const { return clip_; }
    float elapsed() const { return elapsed_; }

    // Moves on by `dt` seconds and writes the pose into `root` and its
    // children. A once clip ends on its last pose; a looped one wraps.
    void advance(const AnimationClip& clip, GameObject& root, float dt);

private:
    void apply(const AnimationClip& clip, GameObject& root);
    void findTargets(const AnimationClip& clip, GameObject& root);

    std::optional<std::size_t> clip_;
    float elapsed_ = 0.0f;
    bool playing_ = false;
    // Missing children are reported once, not every frame.
    std::set<std::string> reported_;
    // The object each track animates (null when missing), found by path
    // once for a clip and a hierarchy instead of every frame.
    std::vector<GameObject*> targets_;
    const AnimationClip* targetsClip_ = nullptr;
    const GameObject* targetsRoot_ = nullptr;
    std::uint64_t targetsVersion_ = 0;
};

} // namespace eng
