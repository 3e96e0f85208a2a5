#pragma once

#include <vector>

#include "platform/engine/core/Subsystem.h"

namespace eng {

class Animation;
class Animator;

// Advances every enabled clip player and animator once a frame, in scaled
// time, after the game's per-frame and after-frame work has chosen what to
// play, so the pose that is drawn is the one this frame asked for.
class AnimationSystem : public Subsystem {
public:
    void join(Animation& animation);
    void leave(Animation& animation);
    void join(Animator& animator);
    void leave(Animator& animator);

    void sceneLoaded(Scene& scene) override;
    void sceneUnloading(Scene& scene) override;
    void lateFrame(float dt) override;

private:
    std::vector<Animation*> animations_;
    std::vector<Animator*> animators_;
};

} // namespace eng
