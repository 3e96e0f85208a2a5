/*
 * Presses the main menu's buttons and checks what each leaves behind: the scene loaded, the
 * dialogue shown, the ad call made or the link opened. Every test begins on a freshly opened menu
 * with an empty ad record, so an ad check sees only what the test itself caused. A tap only asks
 * for a scene change, which happens at the end of a frame, so checks on the new scene run a frame
 * first.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/frontend/MainMenuUIManager.h"
#include "platform/engine/audio/AudioSource.h"
#include "tests/game/frontend/FrontendFixture.h"

namespace {

using frontend_test::FrontendFixture;
using sniper::Constants;

class MainMenuTest : public FrontendFixture {
protected:
    void SetUp() override
    {
        FrontendFixture::SetUp();
        open("MainMenu");
        ads.clearCalls();
    }

    bool clicked() { return t.object("MenuManager").getComponent<eng::AudioSource>()->isPlaying(); }
};

TEST_F(MainMenuTest, SplashCoversTheFirstVisitForThreeSecondsAndNeverReturnsInTheSameRun)
{
    EXPECT_TRUE(t.constants().once);
    EXPECT_TRUE(shown("Canvas/Splash"));
    t.runFor(2.9f);
    EXPECT_TRUE(shown("Canvas/Splash"));
    t.runFor(0.2f);
    EXPECT_FALSE(shown("Canvas/Splash"));

    // The same engine goes on, so this is a second visit in one run. Four seconds is longer than
    // the splash lasts, so one that came late would be seen too.
    open("MainMenu");
    EXPECT_FALSE(shown("Canvas/Splash"));
    t.runFor(4.0f);
    EXPECT_FALSE(shown("Canvas/Splash"));
}

TEST_F(MainMenuTest, PlayClicksAsksForTheLocationAdAndOpensTheLevelSelection)
{
    tap("Canvas/PlayButton");
    EXPECT_TRUE(clicked());
    EXPECT_TRUE(adsCalled("location.showInterstitial(Default)"));
    EXPECT_EQ(sceneName(), "MainMenu"); // the load waits for the end of the frame
    t.frames(1);
    EXPECT_EQ(sceneName(), "LevelSelection");
}

TEST_F(MainMenuTest, ExitAsksWithAVideoAndADialogueWhoseNoKeepsTheMenuAndYesQuits)
{
    EXPECT_FALSE(shown("Canvas/ExitDialogue"));
    tap("Canvas/ExitButton");
    EXPECT_TRUE(adsCalled("video.isReady()"));
    EXPECT_TRUE(shown("Canvas/ExitDialogue"));
    EXPECT_FALSE(clicked());

    tapAndFrame("Canvas/ExitDialogue/Panel/NoButton");
    EXPECT_FALSE(shown("Canvas/ExitDialogue"));
    EXPECT_FALSE(t.engine().quitRequested());
    // No leaves the menu usable: another of its buttons still loads its scene.
    tapAndFrame("Canvas/ShopButton");
    EXPECT_EQ(sceneName(), "WeaponShop");

    open("MainMenu");
    tap("Canvas/ExitButton");
    tap("Canvas/ExitDialogue/Panel/YesButton");
    EXPECT_TRUE(t.engine().quitRequested());
}

TEST_F(MainMenuTest, RateUsAndMoreGamesOpenTheAdManagersLinks)
{
    tap("Canvas/RateUsButton");
    tap("Canvas/MoreAppsButton");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0].find("details?id="), std::string::npos);
    EXPECT_NE(opened[1].find("developer?id="), std::string::npos);
}

TEST_F(MainMenuTest, ADisabledMenuLeavesTheHubAndPlayNoLongerLeaves)
{
    auto* menu = t.object("MenuManager").getComponent<sniper::MainMenuUIManager>();
    menu->setEnabled(false);
    // Disabling must take the menu off every event of the hub, so all of them are checked and a
    // leftover listener is reported by its event's name.
    for (const auto& [name, event] : sniper::EventManager::all()) {
        EXPECT_EQ(event->size(), 0u) << name;
    }
    tapAndFrame("Canvas/PlayButton");
    EXPECT_EQ(sceneName(), "MainMenu");

    menu->setEnabled(true);
    tapAndFrame("Canvas/PlayButton");
    EXPECT_EQ(sceneName(), "LevelSelection");
    // Enabling subscribed the menu again; once its scene has been left, Next must have no
    // listener.
    EXPECT_EQ(sniper::EventManager::Next.size(), 0u);
}

} // namespace
