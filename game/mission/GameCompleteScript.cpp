/*
 * Settles a driving mission once: it shows a dialogue, freezes the game and asks for an ad, and on
 * success also pays and stores the next mission number. The done flag ties it together, since it
 * blocks a second result here and DrivingMission reads it to end the drive. Time stays stopped
 * until a control of the dialogue or a new scene sets it going.
 */
#include "game/mission/GameCompleteScript.h"

#include <fmt/format.h>

#include "game/ads/AdsManager.h"
#include "game/frontend/FrontendSupport.h"
#include "game/state/DrivingUnlocks.h"
#include "game/state/StoredBalance.h"
#include "game/state/StoredKeys.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/storage/Settings.h"

namespace sniper {

// done is a registered field, so a value set from outside is cleared here; left true, it would
// block every result.
void GameCompleteScript::onStarted() { done = false; }

void GameCompleteScript::show(const eng::ObjectRef& dialogue, const char* field)
{
    if (!dialogue) {
        // A missing dialogue is reported but does not stop the caller, which still freezes the
        // game and sets done.
        reportFault(fmt::format("GameCompleteScript's {} is not set; no dialogue shows", field));
        return;
    }
    dialogue->setActive(true);
}

void GameCompleteScript::LevelComplete()
{
    if (done) {
        return;
    }
    eng::Log::info("level complete");
    addToStored(engine().settings(), keys::kCash, kCashReward);
    show(LevelCompDialog, "LevelCompDialog");
    advanceMission();
    engine().setTimeScale(0.0f);
    // Ads are optional: with no manager the result stands without one.
    if (AdsManager* ads = adsManager(*this)) {
        ads->ShowPreloadAd();
    }
    done = true;
}

// Past the last mission the number goes round to the first; the unlocks stay.
void GameCompleteScript::advanceMission()
{
    eng::Settings& stored = engine().settings();
    const std::int32_t levelno = stored.getInt(keys::kLevelNo);
    // Mission 14 leads to 15, and 15 leads to 1. The early return leaves the stored unlock number
    // untouched.
    if (levelno == kDrivingMissions) {
        stored.setInt(keys::kLevelNo, 1);
        return;
    }
    const std::int32_t next = addClamped(levelno, 1);
    stored.setInt(keys::kUnlockLevelNo, next);
    stored.setInt(keys::kLevelNo, next);
    DrivingUnlocks::keep(stored);
}

// The line goes to the log only; the reason the player reads is written by DrivingMission::fail. A
// crash and a time-up in one frame give one dialogue and one ad.
void GameCompleteScript::showFailure(const char* line)
{
    if (done) {
        return;
    }
    eng::Log::info(line);
    show(LevelFailDialog, "LevelFailDialog");
    engine().setTimeScale(0.0f);
    done = true;
    if (AdsManager* ads = adsManager(*this)) {
        ads->ShowInterstitial();
    }
}

void GameCompleteScript::LevelFail() { showFailure("level Fail"); }

void GameCompleteScript::TimeUp() { showFailure("Time up"); }

namespace {
const eng::Registration<GameCompleteScript> registration(
    "GameCompleteScript", [](eng::TypeBuilder<GameCompleteScript>& t) {
        t.field("LevelCompDialog", &GameCompleteScript::LevelCompDialog)
            .field("LevelFailDialog", &GameCompleteScript::LevelFailDialog)
            .field("done", &GameCompleteScript::done)
            .method("LevelComplete", &GameCompleteScript::LevelComplete)
            .method("LevelFail", &GameCompleteScript::LevelFail)
            .method("TimeUp", &GameCompleteScript::TimeUp);
    });
} // namespace

} // namespace sniper
