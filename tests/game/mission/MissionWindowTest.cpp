#include <gtest/gtest.h>

#include <string>

#include <SDL.h>

#include "game/state/Constants.h"
#include "platform/engine.h"
#include "tests/support/OffscreenGameTest.h"

namespace {

using sniper::Constants;

// The game in a window, worked as a player works it: mouse clicks on the
// controls where they are drawn and keys, pushed as the desktop delivers
// them. With SNIPER_SCREENSHOTS naming a folder, the screens it passes are
// written there (the README's pictures).
class MissionWindowTest : public testing_support::OffscreenGameTest {
protected:
    void SetUp() override
    {
        openGame(960, 540, 1.0f / 30.0f);
        if (IsSkipped()) {
            return;
        }
        t->constants().once = true; // a menu without its splash
    }

    // The mouse held down on the object's middle and pulled `dx` pixels to the right.
    void drag(const std::string& path, int dx)
    {
        const eng::Rect r = eng::UiRect::frameOf(*t->scene().findPath(path)).rect;
        const int x = static_cast<int>(r.x + r.width / 2), y = static_cast<int>(r.y + r.height / 2);
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        push(e);
        frame();
        for (int step = 1; step <= 10; ++step) {
            SDL_Event m{};
            m.type = SDL_MOUSEMOTION;
            m.motion.x = x + dx * step / 10;
            m.motion.y = y;
            m.motion.xrel = dx / 10;
            m.motion.state = SDL_BUTTON_LMASK;
            push(m);
            frame();
        }
        e.type = SDL_MOUSEBUTTONUP;
        e.button.x = x + dx;
        push(e);
        frame();
    }

    eng::Vec3 view() { return eng::eulerFromQuat(t->object("FPS Player/Camera Root/Main Camera").transform().rotation()); }

    void typeKey(SDL_Keycode key)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        push(e);
        frame();
        e.type = SDL_KEYUP;
        push(e);
        frame();
    }

    void keepScreenshot(const std::string& name) { keepPicture("SNIPER_SCREENSHOTS", name); }
};

TEST_F(MissionWindowTest, APlayerBriefedOnMissionEightHuntsPausesRunsOutOfTimeAndGoesHome)
{
    t->engine().settings().setInt("LastLevelUnLock", 8); // missions 1 to 7 won
    t->engine().loadSceneNow("LevelSelection");
    frame();
    for (int card = 1; card < 8; ++card) {
        click("Canvas/NextButton");
    }
    click("Canvas/PlayButton");
    ASSERT_EQ(t->engine().activeSceneName(), "GamePlay");
    EXPECT_EQ(t->constants().level, 8);
    run(1.0f);
    ASSERT_TRUE(shown("MissionCanvas/ObjectiveDialogue"));
    EXPECT_TRUE(shown("MissionCanvas/ObjectiveDialogue/Panel/Pages/Mission8"));
    EXPECT_FALSE(window->pointerCaptured());
    keepScreenshot("briefing.png");

    click("MissionCanvas/ObjectiveDialogue/Panel/OKButton");
    EXPECT_FALSE(shown("MissionCanvas/ObjectiveDialogue"));
    EXPECT_FLOAT_EQ(t->engine().time().timeScale, 1.0f);
    run(5.0f);
    EXPECT_TRUE(window->pointerCaptured()) << "the hunt has the mouse";

    typeKey(SDLK_ESCAPE);
    ASSERT_TRUE(shown("MissionCanvas/PauseDialogue"));
    EXPECT_FLOAT_EQ(t->engine().time().timeScale, 0.0f);
    EXPECT_FALSE(window->pointerCaptured()) << "the pause screen gives the pointer back";
    // Pointing at the screen, even dragging across the look stick below it, never turns the view.
    const eng::Vec3 looking = view();
    drag("PlayerCanvas/LookStick", 250);
    drag("MissionCanvas/PauseDialogue/Panel/HomeButton", -300);
    click("MissionCanvas/PauseDialogue/Panel/ResumeButton");
    EXPECT_LT(glm::length(view() - looking), 0.01f);
    EXPECT_FALSE(shown("MissionCanvas/PauseDialogue"));
    EXPECT_FLOAT_EQ(t->engine().time().timeScale, 1.0f);

    for (int i = 0; i < 60 * 30 && !shown("MissionCanvas/TimeUpDialogue"); ++i) {
        frame();
    }
    ASSERT_TRUE(shown("MissionCanvas/TimeUpDialogue"));
    frame();
    EXPECT_FALSE(window->pointerCaptured());
    keepScreenshot("time-up.png");
    click("MissionCanvas/TimeUpDialogue/Panel/HomeButton");
    EXPECT_EQ(t->engine().activeSceneName(), "MainMenu");
    EXPECT_FLOAT_EQ(t->engine().time().timeScale, 1.0f);
}

} // namespace
