#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectRef.h"

namespace sniper {

// The driving scene's pause screen. `Pause` (the on-screen pause control,
// which Escape, a pad's Start and a phone's back key press through the
// driving screen's keys) stops the game's clock, and with it the mission's
// clock, the car, the traffic and the spinners, and silences the town;
// `Resume` goes on where it stopped. Retry starts the mission afresh, Home
// goes to the main menu. A pause asked for while another screen already
// holds the game (the briefing, the map, a result) is ignored.
class DrivingPause : public eng::Component {
public:
    eng::ObjectRef dialogue;

    bool paused() const { return paused_; }

    void Pause();
    void Resume();
    void Retry();
    void Home();

protected:
    void onDisabled() override;

private:
    void setSound(bool on);

    bool paused_ = false;
};

} // namespace sniper
