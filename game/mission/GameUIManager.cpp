/*
 * Turns hub events into what the player sees and hears during a mission, and copies the counters
 * in Constants to the HUD every frame. A result event sets its flag at once, then starts a routine
 * that waits in game time and opens the screen. Both result routines share resultShown_, so
 * whichever wakes first shuts out the other. A win then pays into the stored settings before its
 * coin lines are filled. Pause and result screens end by setting the time scale to 0, and the
 * button handlers that leave or dismiss a screen set it back to 1.
 */
#include "game/mission/GameUIManager.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "game/ads/AdsManager.h"
#include "game/frontend/FrontendSupport.h"
#include "game/mission/MissionRules.h"
#include "game/frontend/LevelSelection.h"
#include "game/state/Constants.h"
#include "game/state/EventManager.h"
#include "game/state/PlayerSettings.h"
#include "game/state/Saturating.h"
#include "game/state/StoredKeys.h"
#include "game/targets/AnimalDamage.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/storage/Settings.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Text.h"

namespace sniper {

// Each subscription here has its matching unsubscribe in onDisabled. A new handler must go into
// both lists, or the hub would keep calling a manager that is disabled.
void GameUIManager::onEnabled()
{
    EventManager::GamePaused.subscribe<&GameUIManager::GamePaused>(this);
    EventManager::GameFailed.subscribe<&GameUIManager::GameFailed>(this);
    EventManager::GameCompleted.subscribe<&GameUIManager::GameCompleted>(this);
    EventManager::Resume.subscribe<&GameUIManager::Resume>(this);
    EventManager::Restart.subscribe<&GameUIManager::Restart>(this);
    EventManager::Next.subscribe<&GameUIManager::Next>(this);
    EventManager::Home.subscribe<&GameUIManager::Home>(this);
    EventManager::OK.subscribe<&GameUIManager::OK>(this);
    EventManager::RateUs.subscribe<&GameUIManager::RateUs>(this);
    EventManager::AlertMessageShow.subscribe<&GameUIManager::AlertMessageShow>(this);
    EventManager::HeadShotFire.subscribe<&GameUIManager::HeadShotFire>(this);
    EventManager::MissHeadShot.subscribe<&GameUIManager::MissedHeadShot>(this);
}

void GameUIManager::onDisabled()
{
    EventManager::GamePaused.unsubscribe<&GameUIManager::GamePaused>(this);
    EventManager::GameFailed.unsubscribe<&GameUIManager::GameFailed>(this);
    EventManager::GameCompleted.unsubscribe<&GameUIManager::GameCompleted>(this);
    EventManager::Resume.unsubscribe<&GameUIManager::Resume>(this);
    EventManager::Restart.unsubscribe<&GameUIManager::Restart>(this);
    EventManager::Next.unsubscribe<&GameUIManager::Next>(this);
    EventManager::Home.unsubscribe<&GameUIManager::Home>(this);
    EventManager::OK.unsubscribe<&GameUIManager::OK>(this);
    EventManager::RateUs.unsubscribe<&GameUIManager::RateUs>(this);
    EventManager::AlertMessageShow.unsubscribe<&GameUIManager::AlertMessageShow>(this);
    EventManager::HeadShotFire.unsubscribe<&GameUIManager::HeadShotFire>(this);
    EventManager::MissHeadShot.unsubscribe<&GameUIManager::MissedHeadShot>(this);
}

// The clock stops half a second later (mission set-up); OK lets it run.
void GameUIManager::onStarted()
{
    // The third argument is the name the field is registered under, which is not always the
    // member's name: alertMessageShowImage goes with "alertMessageShoeImage".
    show(objectiveDialogue, true, "objectiveDialogue");
    Constants::of(*this).killCounter = 0;
    // Read before any kill of this mission can pay, since WaitForGameCompleted subtracts it from
    // the later balance to find what the kills earned.
    coinsAtStart_ = engine().settings().getInt(Constants::of(*this).totalCoins);
    // Lifts the mute and switches the listener on, so the mission opens audible whatever state the
    // scene's sources were in.
    allSoundOn();
}

void GameUIManager::onFrame()
{
    Constants& state = Constants::of(*this);
    // Each HUD text is optional: one that does not resolve is skipped without a report, and the
    // others are still written.
    eng::Text* objectiveLine = totalTargetAmountText.get();
    const MissionRules* rules = MissionRules::of(state.level);
    // Missions 6 to 10 have a row but a null objective, so both the row and its text are tested
    // before the assignment.
    if (rules && rules->objective && objectiveLine) {
        objectiveLine->text = rules->objective;
    }
    if (eng::Text* kills = cashText.get()) {
        kills->text = fmt::format("{}/{}", state.killCounter, state.totalEnemies);
    }
    if (eng::Text* headShots = totalHeadShotsRequired.get()) {
        headShots->text = headShotsDemanded()
                              ? fmt::format("{}/{}", state.headShotCounter, state.requiredHeadShots)
                              : fmt::format("{}", state.headShotCounter);
    }
}

// Only the human targets' deaths weigh the head shots: a hunt's number
// demands nothing of the player, so it is not shown as a goal.
bool GameUIManager::headShotsDemanded()
{
    // The scene is searched once, on the first call, and the answer is kept. This saves a search
    // every frame, and a hunt still counts as one after its last AnimalDamage component has gone.
    if (!hunt_) {
        hunt_ = !scene().findComponents<AnimalDamage>().empty();
    }
    return Constants::of(*this).requiredHeadShots > 0 && !*hunt_;
}

void GameUIManager::GamePaused()
{
    show(GamePausedDialogue, true, "GamePausedDialogue");
    allSoundOff();
    click();
    // With no ads manager only the ad is skipped; the pause still goes through.
    if (AdsManager* ads = adsManager(*this)) {
        ads->ShowInterstitial();
    }
    engine().setTimeScale(0.0f);
}

// The flag is up at once, while the screen waits kFailedDelay. Failures raised again in between
// each start a routine, but only the first to wake gets past resultShown_.
void GameUIManager::GameFailed()
{
    Constants::of(*this).GameFailed = true;
    startRoutine("WaitForGameFailed", WaitForGameFailed());
}

void GameUIManager::GameCompleted()
{
    Constants::of(*this).GameCompleted = true;
    // Two bullets can each finish the last target: one reward, one unlock.
    if (completing_) {
        return;
    }
    // Nothing sets this back, so one manager handles one completion; another try needs the new
    // manager that a scene load brings.
    completing_ = true;
    startRoutine("WaitForGameCompleted", WaitForGameCompleted());
}

void GameUIManager::Resume()
{
    show(GamePausedDialogue, false, "GamePausedDialogue");
    // Sound comes back before the click, because a click played through a muted source would not
    // be heard.
    allSoundOn();
    click();
    engine().setTimeScale(1.0f);
}

// Restart and Next set the clock going again, as Home does: a scene whose
// start waits on game time (a splash, a half-second stop) must not open frozen.
void GameUIManager::Restart()
{
    click();
    engine().setTimeScale(1.0f);
    engine().loadScene(engine().activeSceneName());
}

void GameUIManager::Next()
{
    click();
    // The card of the mission after this one (cards count from 0, missions from 1).
    LevelSelection::cardOnArrival = Constants::of(*this).level;
    engine().setTimeScale(1.0f);
    engine().loadScene("LevelSelection");
}

void GameUIManager::Home()
{
    engine().setTimeScale(1.0f);
    click();
    engine().loadScene("MainMenu");
    if (AdsManager* ads = adsManager(*this)) {
        ads->ShowVideoAd();
    }
}

// Closes the briefing and starts play: the clock was stopped during set-up and runs again from
// here.
void GameUIManager::OK()
{
    click();
    show(objectiveDialogue, false, "objectiveDialogue");
    engine().setTimeScale(1.0f);
}

void GameUIManager::RateUs()
{
    click();
    if (AdsManager* ads = adsManager(*this)) {
        ads->RateUs();
    }
}

void GameUIManager::AlertMessageShow()
{
    show(alertMessageShowImage, true, "alertMessageShoeImage");
    startRoutine("waitForMessgae", waitForMessage());
}

void GameUIManager::HeadShotFire()
{
    // The setting is looked up at every head shot, so a change made during the mission counts from
    // the next one.
    if (PlayerSettings(engine().settings()).on(Setting::Vibration)) {
        engine().input().vibrate();
    }
    show(headShotImage, true, "headShotImage");
    startRoutine("waitForRemoveMsg", waitForRemoveMsg());
}

void GameUIManager::MissedHeadShot() { show(missedHeadShotText, true, "missedHeadShotText"); }

// Opens either the time-up or the failure screen, never both, unless another result screen is
// already up.
eng::Routine GameUIManager::WaitForGameFailed()
{
    Constants& state = Constants::of(*this);
    co_await eng::seconds(kFailedDelay);
    // Example: a completion raised at 0 s would show at 4 s, but a failure raised at 1 s wakes at
    // 3 s and takes the mission. The completion then neither shows nor pays.
    if (resultShown_) {
        co_return;
    }
    resultShown_ = true;
    allSoundOff();
    if (state.timeUp) {
        show(timeUpDialogue, true, "timeUpDialogue");
    } else {
        // True for missions 2, 3 and 5 when no head shot was made. The message is opened along
        // with the failure screen, and a failure by time-up skips it.
        if (MissionRules::applies(state.level, &MissionRules::tellsMissedHeadShot) &&
            state.headShotCounter == 0) {
            show(missedHeadShotText, true, "missedHeadShotText");
        }
        show(GameFailedDialogue, true, "GameFailedDialogue");
    }
    // Stops the clock last. The delays here count game time, so stopping it any earlier would
    // leave the routine waiting.
    engine().setTimeScale(0.0f);
}

// The order after the wait matters: measure the kills' coins, pay the reward, then write the coin
// lines, so that each line shows its own share.
eng::Routine GameUIManager::WaitForGameCompleted()
{
    co_await eng::seconds(kCompletedDelay);
    // A failure screen that opened during the wait ends the routine here, before any coins are
    // paid or a mission is unlocked.
    if (resultShown_) {
        co_return;
    }
    resultShown_ = true;
    allSoundOff();
    show(GameCompletedDialogue, true, "GameCompletedDialogue");
    Constants& state = Constants::of(*this);
    state.GameCompleted = true;
    // Must come before payAndUnlock, or the reward would be counted as kill money. With 1200 coins
    // at the start and 1500 now, the kills paid 300; the reward then makes the balance 2000. The
    // subtraction is done in 64 bits so that two 32-bit balances cannot overflow it.
    const std::int64_t killCoins =
        static_cast<std::int64_t>(engine().settings().getInt(state.totalCoins)) - coinsAtStart_;
    payAndUnlock();
    showCoins(killCoins);
    engine().setTimeScale(0.0f);
}

// Only winning the newest unlocked mission opens the next one; any win pays.
void GameUIManager::payAndUnlock()
{
    Constants& state = Constants::of(*this);
    eng::Settings& stored = engine().settings();
    stored.setInt(state.totalCoins, addClamped(stored.getInt(state.totalCoins), kCompletionReward));
    const std::int32_t unlocked = stored.getInt(state.LastLevelUnLock);
    // Example: winning mission 3 while the stored value is 3 raises it to 4 and sets the card
    // entry for number 3. Replaying mission 2 then changes neither, since 2 is not 4, but it still
    // pays.
    if (state.level == unlocked) {
        stored.setInt(state.LastLevelUnLock, addClamped(unlocked, 1));
        stored.setInt(keys::levelCard(state.level), 1);
    }
}

// Call it after payAndUnlock, because the balance line reads the stored coins again and is meant
// to include the reward.
void GameUIManager::showCoins(std::int64_t killCoins)
{
    if (eng::Text* mission = missionRewardText.get()) {
        mission->text = fmt::format("+{}", kCompletionReward);
    }
    if (eng::Text* kills = killRewardText.get()) {
        // A balance that fell during the mission would give a negative number: from 1000 down to
        // 900 shows "+0", not "+-100".
        kills->text = fmt::format("+{}", std::max<std::int64_t>(0, killCoins));
    }
    if (eng::Text* balance = balanceText.get()) {
        balance->text = fmt::format("{}", engine().settings().getInt(Constants::of(*this).totalCoins));
    }
}

eng::Routine GameUIManager::waitForMessage()
{
    // Counts game time, so a stopped clock keeps the alert up: if the game is paused 1 second
    // after it appears, it has 3 more seconds of play to run.
    co_await eng::seconds(kAlertSeconds);
    show(alertMessageShowImage, false, "alertMessageShoeImage");
}

eng::Routine GameUIManager::waitForRemoveMsg()
{
    co_await eng::seconds(kHeadShotSeconds);
    show(headShotImage, false, "headShotImage");
}

void GameUIManager::allSoundOff() { setAllSound(false); }
void GameUIManager::allSoundOn() { setAllSound(true); }

// Sources made after this search are left as they are.
void GameUIManager::setAllSound(bool on)
{
    // The list is rebuilt on each call, so sound on reaches the sources present now, including
    // ones that were not there when sound was turned off.
    allAudioSources.clear();
    for (eng::AudioSource* source : scene().findComponents<eng::AudioSource>()) {
        allAudioSources.emplace_back(source);
    }
    eng::GameObject* camera = scene().find("Main Camera");
    // A missing camera or listener is reported but does not end the call: the sources below are
    // still muted or unmuted one by one.
    if (auto* listener = camera ? camera->getComponent<eng::AudioListener>() : nullptr) {
        listener->setEnabled(on);
    } else {
        reportFault("there is no active 'Main Camera' with an AudioListener to silence");
    }
    for (const auto& source : allAudioSources) {
        // A reference that no longer resolves gives null and is passed over.
        if (eng::AudioSource* s = source.get()) {
            s->mute = !on;
        }
    }
}

void GameUIManager::click() { playClick(*this, audioSource, buttonSound); }

void GameUIManager::show(const eng::ObjectRef& screen, bool on, const char* field)
{
    setActiveChecked(*this, screen, on, field);
}

namespace {
// Some registered names differ from the members: "totalHeadShotsReqired", "alertMessageShoeImage",
// "AlertMessgaeShow". Anything that looks a field or method up by name depends on this exact
// spelling, so renaming a member is harmless but correcting a string is not.
const eng::Registration<GameUIManager> registration("_GameUIManager", [](eng::TypeBuilder<GameUIManager>& t) {
    t.field("headShotImage", &GameUIManager::headShotImage)
        .field("GamePausedDialogue", &GameUIManager::GamePausedDialogue)
        .field("GameFailedDialogue", &GameUIManager::GameFailedDialogue)
        .field("GameCompletedDialogue", &GameUIManager::GameCompletedDialogue)
        .field("cashText", &GameUIManager::cashText)
        .field("totalTargetAmountText", &GameUIManager::totalTargetAmountText)
        .field("totalHeadShotsReqired", &GameUIManager::totalHeadShotsRequired)
        .field("objectiveDialogue", &GameUIManager::objectiveDialogue)
        .field("timeUpDialogue", &GameUIManager::timeUpDialogue)
        .field("alertMessageShoeImage", &GameUIManager::alertMessageShowImage)
        .field("missedHeadShotText", &GameUIManager::missedHeadShotText)
        .field("buttonSound", &GameUIManager::buttonSound)
        .field("audioSource", &GameUIManager::audioSource)
        .field("missionRewardText", &GameUIManager::missionRewardText)
        .field("killRewardText", &GameUIManager::killRewardText)
        .field("balanceText", &GameUIManager::balanceText)
        .method("GamePaused", &GameUIManager::GamePaused)
        .method("GameFailed", &GameUIManager::GameFailed)
        .method("GameCompleted", &GameUIManager::GameCompleted)
        .method("Resume", &GameUIManager::Resume)
        .method("Restart", &GameUIManager::Restart)
        .method("Next", &GameUIManager::Next)
        .method("Home", &GameUIManager::Home)
        .method("OK", &GameUIManager::OK)
        .method("RateUs", &GameUIManager::RateUs)
        .method("AlertMessgaeShow", &GameUIManager::AlertMessageShow)
        .method("HeadShotFire", &GameUIManager::HeadShotFire)
        .method("MissedHeadShot", &GameUIManager::MissedHeadShot)
        .method("allSoundOff", &GameUIManager::allSoundOff)
        .method("allSoundOn", &GameUIManager::allSoundOn);
});
} // namespace

} // namespace sniper
