/*
 * Checks that the coin label on the main menu and the level selection follows "totalCoins" in the
 * stored settings. One test writes the settings directly, before a screen opens and again while it
 * is up; the other spends coins in the shop and then visits both screens in the same run.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/game/frontend/FrontendFixture.h"
#include "tests/game/frontend/PlayerHands.h"

namespace {

using frontend_test::FrontendFixture;

class CoinBalanceTest : public FrontendFixture {
protected:
    std::string balance() { return t.object("Canvas/Coins/Amount").getComponent<eng::Text>()->text; }
};

TEST_F(CoinBalanceTest, TheMenuAndTheLevelSelectionShowTheStoredBalanceAsItChanges)
{
    for (const char* screen : {"MainMenu", "LevelSelection"}) {
        SCOPED_TRACE(screen);
        stored().setInt("totalCoins", 2500);
        open(screen);
        EXPECT_TRUE(shown("Canvas/Coins"));
        EXPECT_EQ(balance(), "2500 $");
        stored().setInt("totalCoins", 2580); // a reward stored while the screen is up
        // One frame must be enough for the label to follow; the screen is not opened again.
        t.frames(1);
        EXPECT_EQ(balance(), "2580 $");
    }
}

TEST_F(CoinBalanceTest, APurchaseInTheShopShowsOnTheMenuAndTheLevelSelection)
{
    stored().setInt("totalCoins", 2500);
    open("MainMenu");
    t.runFor(3.1f); // the splash
    frontend_test::PlayerHands hands(t);
    ASSERT_TRUE(hands.tap("ShopButton"));
    ASSERT_TRUE(hands.tap("NextGunButton"));
    ASSERT_TRUE(hands.tap("BuyButton")); // sniper 1, 2000 coins
    // 2500 less the price of 2000 leaves 500, the figure both labels must show from here on.
    ASSERT_EQ(stored().getInt("totalCoins"), 500);
    ASSERT_TRUE(hands.tap("Canvas/TopBar/BackButton"));
    EXPECT_EQ(sceneName(), "MainMenu");
    t.frames(1); // the screen's first frame, before it is drawn
    EXPECT_EQ(balance(), "500 $");
    ASSERT_TRUE(hands.tap("PlayButton"));
    EXPECT_EQ(sceneName(), "LevelSelection");
    t.frames(1);
    EXPECT_EQ(balance(), "500 $");
}

} // namespace
