/*
 * Sends each back key through the game's input map and checks where it leads. A table of three
 * keys drives two of the tests: on the screens ahead of a mission a press loads the main menu, and
 * on the main menu one press opens the exit question and the next closes it. Each round starts by
 * loading its scene again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/game/frontend/FrontendFixture.h"
#include "tests/game/frontend/PlayerHands.h"

namespace {

using frontend_test::FrontendFixture;
using frontend_test::PlayerHands;

class BackKeysTest : public FrontendFixture {
protected:
    // The main menu once its splash has gone.
    void openMenu()
    {
        open("MainMenu");
        // Just past the splash's three seconds. A later visit in the same test has no splash, and
        // the wait does no harm.
        t.runFor(3.1f);
        ASSERT_FALSE(shown("Canvas/Splash"));
    }

    PlayerHands hands{t};
};

struct BackKey {
    const char* what;
    PlayerHands::Device device;
};

const BackKey kBackKeys[] = {
    {"Escape", PlayerHands::key("escape")},
    {"a phone's back key", PlayerHands::key("ac back")},
    {"a pad's B", PlayerHands::padButton(eng::PadButton::B)},
};

TEST_F(BackKeysTest, EachBackKeyGoesBackFromEveryScreenBeforeAMission)
{
    for (const char* screen : {"LevelSelection", "WeaponShop", "DrivingSelection"}) {
        for (const BackKey& key : kBackKeys) {
            SCOPED_TRACE(std::string(screen) + ", " + key.what);
            open(screen);
            hands.press(key.device);
            EXPECT_EQ(sceneName(), "MainMenu");
        }
    }
}

TEST_F(BackKeysTest, OnTheMainMenuEachBackKeyAsksToLeaveAndOnTheQuestionAnswersNo)
{
    for (const BackKey& key : kBackKeys) {
        SCOPED_TRACE(key.what);
        openMenu();
        // Drops the calls made while the menu opened, so that only the key press can satisfy the
        // isReady check below.
        ads.clearCalls();
        hands.press(key.device);
        EXPECT_TRUE(shown("Canvas/ExitDialogue"));
        EXPECT_TRUE(adsCalled("video.isReady()")); // as the EXIT control does
        hands.press(key.device);
        EXPECT_FALSE(shown("Canvas/ExitDialogue"));
        EXPECT_EQ(sceneName(), "MainMenu");
        EXPECT_FALSE(t.engine().quitRequested());
        EXPECT_TRUE(hands.tap("ShopButton")); // the menu works again
        EXPECT_EQ(sceneName(), "WeaponShop");
    }
}

TEST_F(BackKeysTest, ABackKeyUnderTheSplashOpensNothingBehindIt)
{
    open("MainMenu");
    ASSERT_TRUE(shown("Canvas/Splash"));
    hands.press(PlayerHands::key("escape"));
    // Outlasts the splash, so that a press kept back and acted on late would show up here too.
    t.runFor(3.1f);
    EXPECT_FALSE(shown("Canvas/ExitDialogue"));
    hands.press(PlayerHands::key("escape"));
    EXPECT_TRUE(shown("Canvas/ExitDialogue"));
}

} // namespace
