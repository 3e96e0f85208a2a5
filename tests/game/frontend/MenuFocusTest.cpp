/*
 * Checks getting around the menus without a pointer: arrow keys or a pad move a frame from control
 * to control, and Return or A presses the framed one. PlayerHands sends each press through the
 * input devices, and focused() asks the MenuFocus on Canvas/Focus where the frame is. A screen
 * opens with the frame hidden, so the first key only shows it and the next one acts. A press that
 * loads a scene needs the frame to end before the new scene is there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frontend/MenuFocus.h"
#include "tests/game/frontend/FrontendFixture.h"
#include "tests/game/frontend/PlayerHands.h"

namespace {

using frontend_test::FrontendFixture;
using frontend_test::PlayerHands;

class MenuFocusTest : public FrontendFixture {
protected:
    void openScreen(const std::string& scene)
    {
        open(scene);
        if (scene == "MainMenu") {
            t.runFor(3.1f); // the splash covers every control until it goes
        }
        t.frames(1);
    }

    // The name of the framed button, or "" while the frame is hidden.
    std::string focused()
    {
        const eng::Widget* button = t.object("Canvas/Focus").getComponent<sniper::MenuFocus>()->focused();
        return button ? button->gameObject().name() : "";
    }

    // Each key is down for one frame and up for the next, so {"up", "right"} is two separate moves
    // and takes four frames.
    void keys(const std::vector<const char*>& names)
    {
        for (const char* name : names) {
            hands.press(PlayerHands::key(name));
        }
    }

    // Lets the frame end, so that a scene load the press asked for happens.
    void pressReturn()
    {
        keys({"return"});
        t.frames(1);
    }

    PlayerHands hands{t};
};

struct Walk {
    const char* scene;
    const char* start;               // where the first key shows the frame
    std::vector<const char*> arrows; // then moves it
    const char* lands;
    const char* opens; // the scene Return goes to, or an object it shows
};

// The third walk, for example, shows the frame on PlayButton, goes up to SettingsButton and right
// to ExitButton, where Return opens the exit dialogue. The sixth must end on Mission1, where it
// began. Each walk opens its scene anew, so none depends on where another left the frame.
const Walk kWalks[] = {
    {"MainMenu", "PlayButton", {"down"}, "ShopButton", "WeaponShop"},
    {"MainMenu", "PlayButton", {"up"}, "SettingsButton", "Canvas/Settings"},
    {"MainMenu", "PlayButton", {"up", "right"}, "ExitButton", "Canvas/ExitDialogue"},
    {"LevelSelection", "PlayButton", {"left", "up"}, "BackButton", "MainMenu"},
    {"WeaponShop", "BackButton", {"right", "down"}, "NextButton", "LevelSelection"},
    {"DrivingSelection", "Mission1", {"down", "left"}, "Mission1", "Driving"},
    {"DrivingSelection", "Mission1", {"up"}, "BackButton", "MainMenu"},
};

TEST_F(MenuFocusTest, ArrowsMoveTheFrameToTheNeighbourAndReturnPressesIt)
{
    for (const Walk& w : kWalks) {
        SCOPED_TRACE(std::string(w.scene) + " to " + w.lands);
        openScreen(w.scene);
        EXPECT_EQ(focused(), "") << "no frame before a key is used";
        // This press shows the frame without moving it, so start is the button the screen picks by
        // itself.
        keys({"down"});
        EXPECT_EQ(focused(), w.start);
        keys(w.arrows);
        EXPECT_EQ(focused(), w.lands);
        pressReturn();
        // A slash marks the path of an object in the current scene, as in Canvas/Settings; a plain
        // name such as WeaponShop is a scene.
        if (std::string(w.opens).find('/') == std::string::npos) {
            EXPECT_EQ(sceneName(), w.opens);
        } else {
            EXPECT_TRUE(shown(w.opens));
        }
    }
}

TEST_F(MenuFocusTest, TheFirstKeyOnlyShowsTheFramePressingNothingUnseen)
{
    openScreen("MainMenu");
    // Return counts as a first key too: it shows the frame on PlayButton and stops there. Only the
    // second one, with the frame in view, presses the button.
    pressReturn();
    EXPECT_EQ(focused(), "PlayButton");
    EXPECT_EQ(sceneName(), "MainMenu");
    pressReturn();
    EXPECT_EQ(sceneName(), "LevelSelection");
}

TEST_F(MenuFocusTest, TheExitQuestionHoldsTheFrameWhileOpenAndNoClosesIt)
{
    openScreen("MainMenu");
    keys({"down", "up", "right"});
    ASSERT_EQ(focused(), "ExitButton");
    pressReturn();
    ASSERT_TRUE(shown("Canvas/ExitDialogue"));
    t.frames(1);
    EXPECT_EQ(focused(), "NoButton") << "the question opens on the safe answer";
    keys({"left"});
    EXPECT_EQ(focused(), "YesButton");
    // The first key goes back from YesButton to NoButton; down and up then find no neighbour in
    // the dialogue and leave the frame where it is.
    keys({"right", "down", "up"}); // nothing under the question is in reach
    EXPECT_EQ(focused(), "NoButton");
    pressReturn();
    EXPECT_FALSE(shown("Canvas/ExitDialogue"));
    EXPECT_FALSE(t.engine().quitRequested());
    // The frame returns to PlayButton, where the menu starts, and not to ExitButton, from which
    // the question was opened.
    t.frames(1);
    EXPECT_EQ(focused(), "PlayButton") << "back on the menu's own buttons";
}

// Escape asks with the frame hidden: its first arrow only shows the frame,
// on No, so a stray arrow and Return never quit.
TEST_F(MenuFocusTest, AnArrowAndReturnOnTheExitQuestionAnswerNo)
{
    for (const char* arrow : {"down", "up", "left", "right"}) {
        SCOPED_TRACE(arrow);
        // Opening the menu again in every round hides the frame, so each arrow is tried as the
        // first key on the question.
        openScreen("MainMenu");
        keys({"escape"});
        ASSERT_TRUE(shown("Canvas/ExitDialogue"));
        keys({arrow});
        EXPECT_EQ(focused(), "NoButton");
        pressReturn();
        EXPECT_FALSE(shown("Canvas/ExitDialogue"));
        EXPECT_FALSE(t.engine().quitRequested());
    }
}

// With the frame on a slider, left and right move it a step and store it;
// up and down still move the frame.
TEST_F(MenuFocusTest, LeftAndRightMoveAFramedSliderByAStep)
{
    const std::string rows = "Canvas/Settings/SettingsDialogue/Panel/Rows/";
    openScreen("MainMenu");
    keys({"down", "up"});
    ASSERT_EQ(focused(), "SettingsButton");
    pressReturn();
    ASSERT_TRUE(shown("Canvas/Settings/SettingsDialogue"));
    t.frames(1);
    ASSERT_EQ(focused(), "Slider") << "the settings' top-left row";
    // Every slider object is called Slider, so the row is told by the name of its parent.
    const eng::Widget* framed = t.object("Canvas/Focus").getComponent<sniper::MenuFocus>()->focused();
    EXPECT_EQ(framed->gameObject().parent()->name(), "LookSensitivity");

    // Three steps right and one left are two steps up in all, which end at 110.
    keys({"right", "right", "left", "right"});
    EXPECT_EQ(stored().getInt("settings.lookSensitivity"), 110);
    EXPECT_EQ(t.object(rows + "LookSensitivity/Value").getComponent<eng::Text>()->text, "110 %");
    // More presses than it takes to reach the lower end, so the last ones must change nothing.
    for (int i = 0; i < 30; ++i) {
        keys({"left"});
    }
    EXPECT_EQ(stored().getInt("settings.lookSensitivity"), 20) << "held within its range";
    EXPECT_EQ(focused(), "Slider") << "sideways keys never leave a slider";

    keys({"down"});
    EXPECT_EQ(t.object("Canvas/Focus").getComponent<sniper::MenuFocus>()->focused()->gameObject().parent()->name(),
              "ScopedSensitivity");
    // A pad's D-pad does the same.
    hands.press(PlayerHands::padButton(eng::PadButton::DpadLeft));
    EXPECT_EQ(stored().getInt("settings.scopedSensitivity"), 95);
}

TEST_F(MenuFocusTest, AMouseMoveOrATouchHidesTheFrame)
{
    openScreen("MainMenu");
    keys({"down"});
    ASSERT_EQ(focused(), "PlayButton");
    // The pointer moves without a press, and the move alone must hide the frame.
    t.engine().input().setPointerPosition({400.0f, 300.0f});
    t.frames(1);
    EXPECT_EQ(focused(), "");

    // A hidden frame spends this key on coming back, so it is on PlayButton again and has not gone
    // down to ShopButton.
    keys({"down"});
    ASSERT_EQ(focused(), "PlayButton") << "the frame comes back where it was";
    EXPECT_TRUE(hands.tap("Canvas/RateUsButton"));
    EXPECT_EQ(focused(), "");
}

TEST_F(MenuFocusTest, APadMovesTheFrameOnceForEachPushAndAPressesIt)
{
    openScreen("MainMenu");
    hands.press(PlayerHands::padButton(eng::PadButton::DpadDown));
    ASSERT_EQ(focused(), "PlayButton");

    // Devices of its own, because press() lets go after one frame and the stick has to stay pushed
    // over many.
    eng::InputDevices stick;
    stick.setPadAxis(0, eng::PadAxis::LeftY, -0.9f);
    for (int frame = 0; frame < 30; ++frame) { // held down for half a second
        stick.publish(t.engine().input(), testing_support::TestEngine::kFrame);
        t.frames(1);
    }
    // ShopButton is one step below PlayButton, so thirty frames of holding counted as a single
    // push.
    EXPECT_EQ(focused(), "ShopButton");
    // The stick is back at its centre before A is pressed, so that A acts on a frame at rest.
    stick.setPadAxis(0, eng::PadAxis::LeftY, 0.0f);
    stick.publish(t.engine().input(), testing_support::TestEngine::kFrame);
    t.frames(1);

    hands.press(PlayerHands::padButton(eng::PadButton::A));
    t.frames(1);
    EXPECT_EQ(sceneName(), "WeaponShop");
}

} // namespace
