#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/core/Routine.h"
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
    eng::ObjectRef headShotImage;
    // The sources found by the last allSoundOn or allSoundOff.
    std::vector<eng::ComponentRef<eng::AudioSource>> allAudioSources;
    eng::ObjectRef GamePausedDialogue;
    eng::ObjectRef GameFailedDialogue;
    eng::ObjectRef GameCompletedDialogue;
    // The kill counter, "1/3".
    eng::ComponentRef<eng::Text> cashText;
    // The objective of missions 1 to 5; for the others it keeps the level data's text.
    eng::ComponentRef<eng::Text> totalTargetAmountText;
    // Head shots made and demanded, "0/2"; the count alone where none are demanded.
    eng::ComponentRef<eng::Text> totalHeadShotsRequired;
    eng::ObjectRef objectiveDialogue;
    eng::ObjectRef timeUpDialogue;
    eng::ObjectRef alertMessageShowImage;
    eng::ObjectRef missedHeadShotText;
    eng::AudioClipRef buttonSound;
    eng::ComponentRef<eng::AudioSource> audioSource;
    // The completion screen's coin lines: the mission's reward, what the
    // kills paid during the mission, and the balance after both.
    eng::ComponentRef<eng::Text> missionRewardText;
    eng::ComponentRef<eng::Text> killRewardText;
    eng::ComponentRef<eng::Text> balanceText;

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
    void AlertMessageShow();
    void HeadShotFire();
    void MissedHeadShot();

    void allSoundOff();
    void allSoundOn();

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onStarted() override;
    void onFrame() override;

private:
    // The stored balance when the mission opened: what it has grown by since
    // is what the kills paid.
    std::int32_t coinsAtStart_ = 0;
    // Whether the mission is a hunt, known once its targets are awake.
    std::optional<bool> hunt_;
    bool headShotsDemanded();
    eng::Routine WaitForGameFailed();
    eng::Routine WaitForGameCompleted();
    eng::Routine waitForMessage();
    eng::Routine waitForRemoveMsg();
    void setAllSound(bool on);
    void payAndUnlock();
    void showCoins(std::int64_t killCoins);
    void click();
    void show(const eng::ObjectRef& screen, bool on, const char* field);

    // The first result screen decides the mission; a result still waiting
    // when it opens never shows.
    bool resultShown_ = false;
    // A mission completes once, however many completions are raised.
    bool completing_ = false;
};

} // namespace sniper
