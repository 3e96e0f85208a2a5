#pragma once

#include <string>

#include "game/state/Constants.h"
#include "game/state/EventManager.h"
#include "tests/game/frontend/FrontendFixture.h"

namespace mission_test {

// The mission screens' controls, by object path.
namespace controls {
inline const std::string kOK = "MissionCanvas/ObjectiveDialogue/Panel/OKButton";
inline const std::string kPause = "MissionCanvas/Hud/PauseButton";
inline const std::string kResume = "MissionCanvas/PauseDialogue/Panel/ResumeButton";
inline const std::string kPauseRestart = "MissionCanvas/PauseDialogue/Panel/RestartButton";
inline const std::string kPauseHome = "MissionCanvas/PauseDialogue/Panel/HomeButton";
inline const std::string kRateUs = "MissionCanvas/PauseDialogue/Panel/RateUsButton";
inline const std::string kTimeUpRestart = "MissionCanvas/TimeUpDialogue/Panel/RestartButton";
inline const std::string kTimeUpHome = "MissionCanvas/TimeUpDialogue/Panel/HomeButton";
inline const std::string kFailedRestart = "MissionCanvas/FailedDialogue/Panel/RestartButton";
inline const std::string kFailedHome = "MissionCanvas/FailedDialogue/Panel/HomeButton";
inline const std::string kNext = "MissionCanvas/CompletedDialogue/Panel/NextButton";
inline const std::string kCompletedRestart = "MissionCanvas/CompletedDialogue/Panel/RestartButton";
inline const std::string kCompletedHome = "MissionCanvas/CompletedDialogue/Panel/HomeButton";
} // namespace controls

namespace screens {
inline const std::string kObjective = "MissionCanvas/ObjectiveDialogue";
inline const std::string kPause = "MissionCanvas/PauseDialogue";
inline const std::string kTimeUp = "MissionCanvas/TimeUpDialogue";
inline const std::string kFailed = "MissionCanvas/FailedDialogue";
inline const std::string kCompleted = "MissionCanvas/CompletedDialogue";
inline const std::string kMissedHeadShot = "MissionCanvas/MissedHeadShotText";
inline const std::string kHeadShot = "MissionCanvas/HeadShotImage";
inline const std::string kAlert = "MissionCanvas/AlertImage";
} // namespace screens

// The real mission scene from a fresh app run, driven through its controls.
class MissionFlowFixture : public frontend_test::FrontendFixture {
protected:
    // Mission `level` as Play on its card starts it, run up to its frozen briefing.
    void startMission(int level)
    {
        t.constants().level = level;
        open("GamePlay");
        t.runFor(1.0f);
    }

    // The briefing's OK, then `seconds` of play.
    void play(float seconds = 0.0f)
    {
        tap(controls::kOK);
        t.runFor(seconds);
    }

    // "Submit" (Return) or "Cancel" (Escape, Start, back) pressed for a frame and let go.
    void press(const std::string& button)
    {
        t.engine().input().setButton(button, true);
        t.frames(1);
        t.engine().input().setButton(button, false);
        t.frames(1);
    }

    std::string text(const std::string& path) { return t.object(path).getComponent<eng::Text>()->text; }
    float timeScale() { return t.engine().time().timeScale; }
    std::string clock() { return text("MissionCanvas/Hud/MissionLine/Clock"); }
    bool pointerCaptured() { return t.engine().input().cursorLocked(); }
};

} // namespace mission_test
