/*
 * Carries out what the main menu's events ask for, from the first splash to the exit question.
 * Enabling the component puts its handlers on the EventManager hub and disabling takes them off,
 * so events raised by MainMenuUIController reach it only in between. Starting hides the exit
 * dialogue, runs the splash on the first visit and finds the audio source that the click sound
 * uses. Leaving takes two steps: ExitNow opens the dialogue, then Yes quits or No closes it.
 */
#include "game/frontend/MainMenuUIManager.h"

#include "game/ads/AdsManager.h"
#include "game/frontend/FrontendSupport.h"
#include "game/state/Constants.h"
#include "game/state/EventManager.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/audio/AudioClipLibrary.h"
#include "platform/engine/audio/AudioSource.h"

namespace sniper {

void MainMenuUIManager::onEnabled()
{
    // Each subscription here needs its twin in onDisabled; one left behind would keep the hub
    // pointing at this object after it is disabled or gone.
    EventManager::Next.subscribe<&MainMenuUIManager::Play>(this);
    EventManager::MoreApps.subscribe<&MainMenuUIManager::MoreApps>(this);
    EventManager::RateUs.subscribe<&MainMenuUIManager::RateUs>(this);
    EventManager::Yes.subscribe<&MainMenuUIManager::Yes>(this);
    EventManager::No.subscribe<&MainMenuUIManager::No>(this);
    // The one handler whose name differs from its event: Exit is answered by ExitNow.
    EventManager::Exit.subscribe<&MainMenuUIManager::ExitNow>(this);
}

void MainMenuUIManager::onDisabled()
{
    EventManager::Next.unsubscribe<&MainMenuUIManager::Play>(this);
    EventManager::MoreApps.unsubscribe<&MainMenuUIManager::MoreApps>(this);
    EventManager::RateUs.unsubscribe<&MainMenuUIManager::RateUs>(this);
    EventManager::Yes.unsubscribe<&MainMenuUIManager::Yes>(this);
    EventManager::No.unsubscribe<&MainMenuUIManager::No>(this);
    EventManager::Exit.unsubscribe<&MainMenuUIManager::ExitNow>(this);
}

void MainMenuUIManager::onStarted()
{
    Constants& state = Constants::of(*this);
    // Hidden at every start, whatever state the scene gives it, so the menu never opens with the
    // exit question showing.
    if (_exitDialogue) {
        _exitDialogue->setActive(false);
    }
    // Later visits in the same run go straight to the menu.
    if (!state.once) {
        // Set before the splash is looked at, so a missing splash is reported on the first visit
        // only; later visits skip the whole block.
        state.once = true;
        if (splash) {
            splash->setActive(true);
            startRoutine("waitforSplash", waitforSplash());
        } else {
            reportFault("splash is not set");
        }
    }
    audioSource = getComponent<eng::AudioSource>();
}

// Runs as a routine so that the menu keeps updating during the wait: it suspends at the co_await
// and resumes after kSplashSeconds, 3 seconds, to hide the splash.
eng::Routine MainMenuUIManager::waitforSplash()
{
    co_await eng::seconds(kSplashSeconds);
    // Tested again because the object may have gone during the wait.
    if (splash) {
        splash->setActive(false);
    }
}

void MainMenuUIManager::Play()
{
    click();
    // The ad is optional: with no ads manager the level selection still loads. The ad is asked for
    // before the scene change, while this menu is still the current scene.
    if (AdsManager* ads = adsManager(*this)) {
        ads->ShowLocationAd();
    }
    engine().loadScene("LevelSelection");
}

void MainMenuUIManager::MoreApps()
{
    click();
    if (AdsManager* ads = adsManager(*this)) {
        ads->MoreApps();
    }
}

void MainMenuUIManager::RateUs()
{
    click();
    if (AdsManager* ads = adsManager(*this)) {
        ads->RateUs();
    }
}

void MainMenuUIManager::Yes()
{
    click();
    engine().quit();
}

void MainMenuUIManager::No()
{
    click();
    if (_exitDialogue) {
        _exitDialogue->setActive(false);
    } else {
        reportFault("_exitDialogue is not set: there is no exit dialogue to close");
    }
}

// The exit asks with a video first and makes no click of its own.
void MainMenuUIManager::ExitNow()
{
    if (AdsManager* ads = adsManager(*this)) {
        ads->ShowVideoAd();
    }
    if (_exitDialogue) {
        _exitDialogue->setActive(true);
    } else {
        reportFault("_exitDialogue is not set: there is no exit dialogue to open");
    }
}

void MainMenuUIManager::click() { playClick(*this, audioSource, buttonSound); }

namespace {
const eng::Registration<MainMenuUIManager> registration("MainMenuUIManager", [](eng::TypeBuilder<MainMenuUIManager>& t) {
    t.field("_exitDialogue", &MainMenuUIManager::_exitDialogue)
        .field("splash", &MainMenuUIManager::splash)
        .field("buttonSound", &MainMenuUIManager::buttonSound)
        .method("Play", &MainMenuUIManager::Play)
        .method("MoreApps", &MainMenuUIManager::MoreApps)
        .method("RateUs", &MainMenuUIManager::RateUs)
        .method("Yes", &MainMenuUIManager::Yes)
        .method("No", &MainMenuUIManager::No)
        .method("ExitNow", &MainMenuUIManager::ExitNow);
});
} // namespace

} // namespace sniper
