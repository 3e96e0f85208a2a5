/*
 * Lets the player leaf through the mission cards, open a locked one for a rewarded video and start
 * the selected mission. The selection is kept in `level` of the shared Constants, counted from 0
 * while browsing; `i` is the position that NextLevel and PrevLevel step from. A card is open by
 * the stored unlock count, read into lastunlock at start, or by its own stored mark, read afresh
 * at each check. NextLevel and PrevLevel set `level` first, then showPlayForSelection decides
 * whether Play is on show and showOnly switches the card.
 */
#include "game/frontend/LevelSelection.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/ads/AdsManager.h"
#include "game/frontend/FrontendSupport.h"
#include "game/state/Constants.h"
#include "game/state/StoredKeys.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/storage/Settings.h"
#include "platform/engine/audio/AudioClipLibrary.h"
#include "platform/engine/audio/AudioSource.h"

namespace sniper {

void LevelSelection::onStarted()
{
    Constants& state = Constants::of(*this);
    setActiveChecked(*this, loading, false, "loading");
    aud = getComponent<eng::AudioSource>();
    for (const eng::ObjectRef& h : hover) {
        setActiveChecked(*this, h, false, "a hover entry");
    }

    eng::Settings& stored = engine().settings();
    // A fresh install: mission 1 is open.
    if (!stored.hasKey(state.LastLevelUnLock)) {
        // Both records are needed: LockingLevel goes by the card's mark, while unlockFirstCards
        // goes by the count.
        stored.setInt(keys::levelCard(0), 1);
        stored.setInt(state.LastLevelUnLock, 1);
    }
    // Must be read before unlockFirstCards and showPlayForSelection, which both work from this
    // copy and not from the store.
    lastunlock = stored.getInt(state.LastLevelUnLock);
    unlockFirstCards();

    state.level = 0;
    if (!hover.empty()) {
        setActiveChecked(*this, hover.front(), true, "hover entry 0");
    }
    eng::Log::info(std::to_string(lastunlock));
    i = 0;
    showOnly(0);
    // Card 0 is on show by now, so only a later card needs the switch. `level` is set before
    // showPlayForSelection, which reads it. For card 0 the Play control keeps the state the scene
    // gave it.
    if (const std::int32_t card = firstCard(); card > 0) {
        i = card;
        Constants::of(*this).level = card;
        showPlayForSelection();
        showOnly(card);
    }

    if (AdsManager* ads = adsManager(*this)) {
        ads->HideBanner();
    }
}

// After the last mission has been won the count is one past the cards.
void LevelSelection::unlockFirstCards()
{
    const int open = std::min(lastunlock, cardCount());
    // This hides overlays and puts none up, so the cards past the count keep the overlay state
    // they came with.
    for (int k = 0; k < open; ++k) {
        if (eng::GameObject* lock = lockOverlay(static_cast<std::size_t>(k))) {
            lock->setActive(false);
        }
    }
}

std::int32_t LevelSelection::firstCard()
{
    const std::int32_t asked = cardOnArrival;
    // The request is static and outlives this screen; resetting it to -1, which stands for no
    // request, lets the next visit open on the first card.
    cardOnArrival = -1;
    // An empty levels list has to stop here, as the min below would give -1 for it. With 10 cards,
    // a request for 10 becomes card 9.
    if (asked < 0 || cardCount() == 0) {
        return 0;
    }
    // Past the last mission, its card stays on show.
    return std::min(asked, cardCount() - 1);
}

void LevelSelection::NextLevel()
{
    Constants& state = Constants::of(*this);
    click();
    // On the last card the click still sounds but nothing moves. An empty list ends here too,
    // since 0 >= -1.
    if (i >= cardCount() - 1) {
        return;
    }
    ++i;
    state.level = i;
    eng::Log::info(std::to_string(state.level));
    showPlayForSelection();
    showOnly(i);
}

void LevelSelection::PrevLevel()
{
    Constants& state = Constants::of(*this);
    click();
    // Stops at the first card: 3 becomes 2, and 0 stays 0. Unlike NextLevel, this goes on and
    // shows card 0 again.
    i = std::max(i - 1, 0);
    state.level = i;
    showPlayForSelection();
    eng::Log::info(std::to_string(state.level));
    showOnly(i);
}

void LevelSelection::LevelSelected(int lvl)
{
    Constants& state = Constants::of(*this);
    click();
    eng::Log::info(std::to_string(hover.size()));
    const int card = lvl - 1;
    // lvl 1 is card 0. levels and hover are filled separately and may differ in length, so the
    // card must lie within both before it is used as an index or stored in `level`.
    if (card < 0 || card >= static_cast<int>(hover.size()) || card >= cardCount()) {
        reportFault(fmt::format("LevelSelected({}) names no card with a highlight ({} cards, {} highlights)", lvl,
                                cardCount(), hover.size()));
        return;
    }
    for (const eng::ObjectRef& h : hover) {
        setActiveChecked(*this, h, false, "a hover entry");
    }
    setActiveChecked(*this, hover[static_cast<std::size_t>(card)], true, fmt::format("hover entry {}", card));
    state.level = card;
    eng::Log::info(std::to_string(state.level));
}

// The lock is not checked here: the Play control is only shown on open cards.
void LevelSelection::Play()
{
    click();
    setActiveChecked(*this, loading, true, "loading");
    // Turns the card's index from 0 into the mission's number from 1 for the mission scene: card 4
    // becomes 5. Code that runs after this must not take `level` for a card index.
    Constants::of(*this).level += 1;
    engine().loadScene("GamePlay");
}

void LevelSelection::Back()
{
    click();
    engine().loadScene("MainMenu");
}

// The card is marked before the video and whatever its outcome. The unlock
// count stays; the card's mark alone opens it (see showPlayForSelection).
void LevelSelection::WatchVideoToUnlock(int card)
{
    if (card < 0 || card >= cardCount()) {
        reportFault(fmt::format("WatchVideoToUnlock({}) names no card ({} cards)", card, cardCount()));
        return;
    }
    AdsManager* ads = adsManager(*this);
    // Without a ready video the call ends before the mark is stored, so the card stays as it was.
    if (!ads || !ads->CheckRewardedVideoIsAvailable()) {
        return;
    }
    // Stored before the refreshes below, because both read the mark.
    engine().settings().setInt(keys::levelCard(card), 1);
    LockingLevel();
    // LockingLevel changes overlays and badges but not the Play control, which needs its own
    // refresh when the card just opened is the selected one.
    if (card == Constants::of(*this).level) {
        showPlayForSelection();
    }
    ads->ShowPreloadAd_video_RewardedVideo();
}

// Refreshes each card by its stored mark; the unlock count plays no part. With a video ready, a
// marked card loses its overlay, and an unmarked one gets its badge while the overlay is left as
// it is. With no video ready, or no ad manager, the overlay simply follows the mark and the badge
// isn't touched.
void LevelSelection::LockingLevel()
{
    AdsManager* ads = adsManager(*this);
    eng::Settings& stored = engine().settings();
    for (int k = 0; k < cardCount(); ++k) {
        levelNumber = keys::levelCard(k);
        const bool videoReady = ads && ads->CheckRewardedVideoIsAvailable();
        const std::int32_t mark = stored.getInt(levelNumber);
        eng::GameObject* lock = lockOverlay(static_cast<std::size_t>(k));
        if (videoReady) {
            if (mark != 0) {
                if (lock) {
                    lock->setActive(false);
                }
            } else if (eng::GameObject* badge = videoBadge(static_cast<std::size_t>(k))) {
                badge->setActive(true);
            }
        } else {
            eng::Log::info(fmt::format("Level {}    {}  player preferances ", levelNumber, mark));
            if (lock) {
                lock->setActive(mark == 0);
            }
        }
    }
}

void LevelSelection::showOnly(std::int32_t card)
{
    // Hiding every card first means that at most one is on show afterwards. A card out of range
    // leaves none on show and is reported.
    for (const eng::ObjectRef& level : levels) {
        setActiveChecked(*this, level, false, "a levels entry");
    }
    if (card >= 0 && card < cardCount()) {
        setActiveChecked(*this, levels[static_cast<std::size_t>(card)], true, fmt::format("levels entry {}", card));
    } else {
        reportFault(fmt::format("levels has no card {} ({} cards)", card, cardCount()));
    }
}

// A card opens by the unlock count, which mission wins raise, or by its own
// mark, which a watched video sets: a card bought with a video must be
// playable, or the player is shown the reward and never given it.
void LevelSelection::showPlayForSelection()
{
    Constants& state = Constants::of(*this);
    // With lastunlock 3, cards 0 to 2 are open by the count; card 5 needs a mark other than 0.
    const bool open =
        state.level < lastunlock || engine().settings().getInt(keys::levelCard(state.level)) != 0;
    setActiveChecked(*this, playButton, open, "playButton");
}

eng::GameObject* LevelSelection::lockOverlay(std::size_t card) const
{
    // `card` isn't checked here and must be below cardCount(); the loops that call this keep to
    // that.
    eng::GameObject* level = levels[card].get();
    if (!level || level->children().empty()) {
        reportFault(fmt::format("levels entry {} has no lock overlay (its first child)", card));
        return nullptr;
    }
    return level->children().front().get();
}

eng::GameObject* LevelSelection::videoBadge(std::size_t card) const
{
    eng::GameObject* lock = lockOverlay(card);
    // lockOverlay has already reported what is missing, so no second error line is written.
    if (!lock) {
        return nullptr;
    }
    if (lock->children().empty()) {
        reportFault(fmt::format("the lock overlay of card {} has no watch-a-video badge (its first child)", card));
        return nullptr;
    }
    return lock->children().front().get();
}

void LevelSelection::click() { playClick(*this, aud, buttonSound); }

namespace {
// aud isn't registered, because onStarted fills it from this object.
const eng::Registration<LevelSelection> registration("LevelSelection", [](eng::TypeBuilder<LevelSelection>& t) {
    t.field("playButton", &LevelSelection::playButton)
        .field("loading", &LevelSelection::loading)
        .field("buttonSound", &LevelSelection::buttonSound)
        .field("lastunlock", &LevelSelection::lastunlock)
        .field("levels", &LevelSelection::levels)
        .field("hover", &LevelSelection::hover)
        .field("levelNumber", &LevelSelection::levelNumber)
        .field("i", &LevelSelection::i)
        .method("LevelSelected", &LevelSelection::LevelSelected)
        .method("Play", &LevelSelection::Play)
        .method("Back", &LevelSelection::Back)
        .method("NextLevel", &LevelSelection::NextLevel)
        .method("PrevLevel", &LevelSelection::PrevLevel)
        .method("WatchVideoToUnlock", &LevelSelection::WatchVideoToUnlock)
        .method("LockingLevel", &LevelSelection::LockingLevel);
});
} // namespace

} // namespace sniper
