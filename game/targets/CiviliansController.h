#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/core/Routine.h"
#include "platform/engine/animation/Animator.h"

namespace sniper {

// A civilian who walks his path (or stands, in level 5), a caller who phones
// for help and fails the mission unless the final shot comes first, the
// hostage, and the scripted target of levels 5 and 10: whoever is shot dies.
class CiviliansController : public eng::Component {
public:
    // Looked up when the component starts; bool parameters "Walk", "Idle", "Call", "Dead".
    eng::ComponentRef<eng::Animator> anim;
    // A caller fails the mission 20 s after the start unless the final shot is under way.
    bool callEnemy = false;
    // Set when a caller has been frozen by the final shot.
    bool once = false;
    // The criminal of levels 5 and 10, whose death decides the mission. Any
    // other, the hostage among them, fails the mission by dying.
    bool scriptedTarget = false;

    void Death();
    bool dead() const { return dead_; }

protected:
    void onStarted() override;
    void onFrame() override;

private:
    eng::Routine waitForCall();
    void setBool(const char* parameter, bool value);
    void releaseHostage();

    bool dead_ = false;
};

} // namespace sniper
