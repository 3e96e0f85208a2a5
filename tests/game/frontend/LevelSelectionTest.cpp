/*
 * Drives the mission selection screen through its buttons and checks which card, lock, hint, video
 * badge and Play button result. Progress is written to the stored settings before the scene opens,
 * since the screen takes its locks from there, and scripted ads decide whether a video is on
 * offer. Cards count from 0 here and in the level constant while browsing, but Play turns that
 * into a mission number from 1. Scene changes happen at the end of a frame, so a plain tap shows
 * the state before the load.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/game/frontend/FrontendFixture.h"
#include "tests/game/frontend/PlayerHands.h"

namespace {

using frontend_test::FrontendFixture;
using sniper::Constants;

// Turns an index from 0 into the scene's numbering from 1: card(0) is "Canvas/Cards/Card1".
std::string card(int index) { return "Canvas/Cards/Card" + std::to_string(index + 1); }
std::string lock(int index) { return card(index) + "/Lock"; }

class LevelSelectionTest : public FrontendFixture {
protected:
    // Opens the screen with `unlocked` missions, as mission wins leave it.
    void openWithUnlocked(int unlocked)
    {
        // Two records are kept: a count, and one key per open mission. For 3 unlocked, the count
        // is 3 and Level0, Level1 and Level2 are set, which opens cards 0 to 2.
        stored().setInt("LastLevelUnLock", unlocked);
        for (int k = 0; k < unlocked; ++k) {
            stored().setInt("Level" + std::to_string(k), 1);
        }
        open("LevelSelection");
    }
    // Taps forward from wherever the screen is, so index is the card reached only when starting at
    // card 0. Zero or a negative value taps nothing.
    void browseTo(int index)
    {
        for (int k = 0; k < index; ++k) {
            tap("Canvas/NextButton");
        }
    }
    // The only card on show.
    int cardOnShow()
    {
        // Stays -1 when no card is visible. A second visible card fails the test without stopping
        // the scan.
        int found = -1;
        for (int k = 0; k < 10; ++k) {
            if (shown(card(k))) {
                EXPECT_EQ(found, -1) << "two cards on show";
                found = k;
            }
        }
        return found;
    }
};

TEST_F(LevelSelectionTest, FreshInstallOpensMissionOneOnlyAndPlayStartsIt)
{
    open("LevelSelection");
    // Nothing was stored beforehand, so the screen itself must have written these first values.
    EXPECT_EQ(stored().getInt("LastLevelUnLock"), 1);
    EXPECT_EQ(stored().getInt("Level0"), 1);
    EXPECT_TRUE(log.contains("1"));
    EXPECT_FALSE(t.object(lock(0)).activeSelf());
    for (int k = 1; k < 10; ++k) {
        // activeSelf reads the lock's own switch; shown() would be false for these locks anyway,
        // because their cards are hidden.
        EXPECT_TRUE(t.object(lock(k)).activeSelf()) << k;
    }
    EXPECT_EQ(cardOnShow(), 0);
    EXPECT_TRUE(shown(card(0) + "/Hover"));
    EXPECT_EQ(t.constants().level, 0);
    EXPECT_TRUE(adsCalled("banner#1.hide()"));

    EXPECT_FALSE(shown("Canvas/Loading"));
    tap("Canvas/PlayButton");
    // No frame has run since the tap, so the loading panel must appear at once, while the old
    // scene is still up.
    EXPECT_TRUE(shown("Canvas/Loading"));
    EXPECT_EQ(t.constants().level, 1);
    t.frames(1);
    EXPECT_EQ(sceneName(), "GamePlay");
}

TEST_F(LevelSelectionTest, PlayShowsOnlyOnCardsBelowTheUnlockCount)
{
    openWithUnlocked(3);
    EXPECT_FALSE(t.object(lock(2)).activeSelf());
    EXPECT_TRUE(t.object(lock(3)).activeSelf());
    // Indexed by card: with 3 unlocked, cards 0 to 2 offer Play and cards 3 and 4 do not. The loop
    // starts at 1 because its first tap leaves card 0.
    const bool playShown[] = {true, true, true, false, false};
    for (int k = 1; k < 5; ++k) {
        tap("Canvas/NextButton");
        EXPECT_EQ(cardOnShow(), k);
        EXPECT_EQ(t.constants().level, k);
        EXPECT_EQ(shown("Canvas/PlayButton"), playShown[k]) << "card " << k;
    }
    // Two steps back from card 4 reach card 2, the last open one, which Play turns into mission 3.
    tap("Canvas/PrevButton");
    tap("Canvas/PrevButton");
    EXPECT_TRUE(shown("Canvas/PlayButton"));
    tap("Canvas/PlayButton");
    EXPECT_EQ(t.constants().level, 3);
}

TEST_F(LevelSelectionTest, BrowsingStopsAtTheFirstAndLastCards)
{
    openWithUnlocked(11); // every mission won: one past the cards
    for (int k = 0; k < 10; ++k) {
        EXPECT_FALSE(t.object(lock(k)).activeSelf()) << k;
    }
    tap("Canvas/PrevButton");
    EXPECT_EQ(cardOnShow(), 0);
    EXPECT_EQ(t.constants().level, 0);
    // Nine taps reach card 9 and the other three must change nothing. tap() fails on a hidden or
    // disabled button, so Next has to stay tappable at the end.
    browseTo(12);
    EXPECT_EQ(cardOnShow(), 9);
    EXPECT_EQ(t.constants().level, 9);
    EXPECT_TRUE(shown("Canvas/PlayButton"));
    tap("Canvas/PlayButton");
    EXPECT_EQ(t.constants().level, 10);
}

TEST_F(LevelSelectionTest, TappingTheCardOnShowHighlightsAndSelectsIt)
{
    openWithUnlocked(4);
    browseTo(2);
    tap(card(2));
    EXPECT_TRUE(shown(card(2) + "/Hover"));
    EXPECT_FALSE(t.object(card(0) + "/Hover").activeSelf());
    EXPECT_EQ(t.constants().level, 2);
    EXPECT_TRUE(log.contains("10")); // the number of highlights
}

TEST_F(LevelSelectionTest, AVideoUnlockedCardShowsPlayAndStaysOpenOnTheNextVisit)
{
    ads.setIncentivisedReady(true);
    openWithUnlocked(2);
    frontend_test::PlayerHands hands(t);
    browseTo(5);
    ASSERT_TRUE(shown(lock(5) + "/WatchVideo"));
    EXPECT_FALSE(shown("Canvas/PlayButton"));
    // Forgets the calls made while opening, so that the check below sees just what the badge's tap
    // caused.
    ads.clearCalls();
    ASSERT_TRUE(hands.tap(lock(5) + "/WatchVideo"));
    // The video opens this one card through its own key; the count stays at 2, so cards between it
    // and the won missions remain locked.
    EXPECT_EQ(stored().getInt("Level5"), 1);
    EXPECT_FALSE(t.object(lock(5)).activeSelf());
    EXPECT_TRUE(adsCalled("preload.showIncentivised()"));
    EXPECT_TRUE(shown("Canvas/PlayButton"));
    EXPECT_EQ(stored().getInt("LastLevelUnLock"), 2); // the stored keys stay as they were
    // The other locked cards keep their locks and offer the video.
    EXPECT_TRUE(t.object(lock(6)).activeSelf());
    EXPECT_TRUE(t.object(lock(6) + "/WatchVideo").activeSelf());

    // The next visit, with no video to offer: card 5 is still open, card 6 still locked.
    ads.setIncentivisedReady(false);
    // Loads the scene again in the same engine, so the settings survive and browsing restarts from
    // card 0.
    open("LevelSelection");
    browseTo(5);
    EXPECT_FALSE(shown(lock(5)));
    EXPECT_TRUE(shown("Canvas/PlayButton"));
    tap("Canvas/NextButton");
    EXPECT_TRUE(shown(lock(6)));
    EXPECT_FALSE(shown("Canvas/PlayButton"));
    tap("Canvas/PrevButton");
    // This tap also runs the frame that performs the load, which is why the scene is checked with
    // no t.frames() call.
    ASSERT_TRUE(hands.tap("PlayButton"));
    EXPECT_EQ(sceneName(), "GamePlay");
    EXPECT_EQ(t.constants().level, 6);
}

TEST_F(LevelSelectionTest, TheVideoBadgeShowsOnlyWhileARewardedVideoIsReady)
{
    for (const bool ready : {false, true}) {
        SCOPED_TRACE(ready ? "a video ready" : "no video ready");
        ads.setIncentivisedReady(ready);
        openWithUnlocked(3);
        for (int k = 0; k < 10; ++k) {
            // Locked cards start at index 3, and a badge needs both a lock and a ready video; open
            // cards have none either way.
            EXPECT_EQ(t.object(lock(k) + "/WatchVideo").activeSelf(), ready && k >= 3) << k;
            EXPECT_EQ(t.object(lock(k)).activeSelf(), k >= 3) << k;
        }
    }
}

// With no video to be had (`--ads none`) a locked card still says how it opens.
TEST_F(LevelSelectionTest, ALockedCardSaysItOpensByWinningTheMissionBeforeItOrByAVideo)
{
    ads.setIncentivisedReady(false);
    openWithUnlocked(2);
    for (const int k : {2, 5, 9}) {
        SCOPED_TRACE(k);
        // Moves on by the difference: 2, then 3, then 4 taps. The list must ascend, as browseTo
        // only goes forward.
        browseTo(k - cardOnShow());
        ASSERT_EQ(cardOnShow(), k);
        ASSERT_TRUE(shown(lock(k)));
        EXPECT_FALSE(shown(lock(k) + "/WatchVideo"));
        ASSERT_TRUE(shown(lock(k) + "/Hint"));
        const std::string hint = t.object(lock(k) + "/Hint").getComponent<eng::Text>()->text;
        // Card k holds mission k + 1, so the mission before it is number k: card 5 asks for
        // mission 5. The trailing space stops a longer number such as 50 from matching.
        EXPECT_NE(hint.find("WIN MISSION " + std::to_string(k) + " "), std::string::npos) << hint;
        EXPECT_NE(hint.find("VIDEO"), std::string::npos) << hint;
    }
}

TEST_F(LevelSelectionTest, AVideoGoneBeforeTheBadgeIsTappedStoresAndShowsNothing)
{
    ads.setIncentivisedReady(true);
    openWithUnlocked(1);
    browseTo(1);
    // The badge was put up while a video was ready and stays on screen after that changes, so the
    // tap itself must cope with having no video.
    ads.setIncentivisedReady(false);
    ads.clearCalls();
    tap(lock(1) + "/WatchVideo");
    EXPECT_FALSE(stored().hasKey("Level1"));
    EXPECT_TRUE(shown(lock(1)));
    EXPECT_FALSE(shown("Canvas/PlayButton"));
    for (const std::string& call : ads.calls()) {
        // Matching the bare word "show" rules out any kind of ad being shown, not just the
        // rewarded video.
        EXPECT_EQ(call.find("show"), std::string::npos) << call;
    }
}

TEST_F(LevelSelectionTest, BackReturnsToTheMainMenu)
{
    open("LevelSelection");
    // The extra frame lets the requested scene load take place before the name is read.
    tapAndFrame("Canvas/BackButton");
    EXPECT_EQ(sceneName(), "MainMenu");
}

} // namespace
