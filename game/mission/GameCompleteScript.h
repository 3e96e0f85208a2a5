#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectRef.h"

namespace sniper {

// The result of a driving mission: the completion dialogue, which pays 1500
// "cash" and moves the stored driving mission on ("levelno" goes back to 1
// after the fifteenth), or the failure dialogue, for a failure and for a
// time-up alike. Only the first result counts; each freezes the game and
// shows an ad.
class GameCompleteScript : public eng::Component {
public:
    static constexpr std::int32_t kCashReward = 1500;
    static constexpr std::int32_t kDrivingMissions = 15;

    eng::ObjectRef LevelCompDialog;
    eng::ObjectRef LevelFailDialog;
    bool done = false;

    void LevelComplete();
    void LevelFail();
    void TimeUp();

protected:
    void onStarted() override;

private:
    void advanceMission();
    void showFailure(const char* line);
    void show(const eng::ObjectRef& dialogue, const char* field);
};

} // namespace sniper
