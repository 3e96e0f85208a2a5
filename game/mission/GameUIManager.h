#pragma once

#include <vector>

#include "platform/engine.h"
#include "platform/engine/audio/AudioClip.h"

namespace eng {
class AudioSource;
class Text;
} // namespace eng

namespace sniper {

// The mission screens ("_GameUIManager"): the objective screen at the start,
// the HUD's mission line, pause, the short head-shot and alert messages, and
// the completion or failure screen a little after a result arrives through
// the hub, with the completion's reward and unlock. It decides nothing about
// winning or losing. Its handlers are on the hub only while it is enabled.
class GameUIManager : public eng::Component {
public:
    eng::GameObject* headShotImage = nullptr;
    // The sources found by the last allSoundOn or allSoundOff.
    std::vector<eng::AudioSource*> allAudioSources;
    eng::GameObject* GamePausedDialogue = nullptr;
    eng::GameObject* GameFailedDialogue = nullptr;
    eng::GameObject* GameCompletedDialogue = nullptr;
    // The kill counter, "1/3".
    eng::Text* cashText = nullptr;
    // The objective of missions 1 to 5; for the others it keeps the level data's text.
    eng::Text* totalTargetAmountText = nullptr;
    eng::Text* totalHeadShotsReqired = nullptr;
    eng::GameObject* objectiveDialogue = nullptr;
    eng::GameObject* timeUpDialogue = nullptr;
    eng::GameObject* alertMessageShoeImage = nullptr;
    eng::GameObject* missedHeadShotText = nullptr;
    eng::AudioClipRef buttonSound;
    eng::AudioSource* audioSource = nullptr;

    static constexpr float kFailedDelay = 2.0f;
    static constexpr float kCompletedDelay = 4.0f;
    static constexpr float kAlertSeconds = 4.0f;
    static constexpr float kHeadShotSeconds = 2.0f;
    static constexpr std::int32_t kCompletionReward = 500;

    void GamePaused();
    void GameFailed();
    void GameCompleted();
    void Resume();
    void Restart();
    void Next();
    void Home();
    void OK();
    void RateUs();
    void AlertMessgaeShow();
    void HeadShotFire();
    void MissedHeadShot();

    void allSoundOff();
    void allSoundOn();

    // The objective of missions 1 to 5, or nullptr.
    static const char* objectiveText(std::int32_t level);

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onStarted() override;
    void onFrame() override;

private:
    eng::Routine WaitForGameFailed();
    eng::Routine WaitForGameCompleted();
    eng::Routine waitForMessgae();
    eng::Routine waitForRemoveMsg();
    void setAllSound(bool on);
    void payAndUnlock();
    void click();
    void show(eng::GameObject* screen, bool on, const char* field);

    // The first result screen decides the mission; a result still waiting
    // when it opens never shows.
    bool resultShown_ = false;
    // A mission completes once, however many completions are raised.
    bool completing_ = false;
};

} // namespace sniper
