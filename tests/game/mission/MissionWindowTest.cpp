#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/ads/AdsManager.h"
#include "game/state/Constants.h"
#include "tests/support/ScriptedAdServices.h"
#include "platform/engine.h"
#include "platform/engine/Subsystems.h"
#include "platform/engine/ui.h"
#include "tests/support/OffscreenWindow.h"

namespace {

using sniper::Constants;

constexpr float kFrame = 1.0f / 30.0f;

// The game in a window, worked as a player works it: mouse clicks on the
// controls where they are drawn and keys, pushed as the desktop delivers
// them. With SNIPER_SCREENSHOTS naming a folder, the screens it passes are
// written there (the README's pictures).
class MissionWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = testing_support::openOffscreenWindow(960, 540);
        if (!window) {
            GTEST_SKIP() << "no GL context can be created on this machine";
        }
        Constants::restoreInitialValues();
        Constants::once = true; // a menu without its splash
        sniper::AdsManager::resetSharedState();
        engine = std::make_unique<eng::Engine>(eng::EngineConfig{SNIPER_SOURCE_DIR "/scenes", {}, 1234u});
        eng::installSubsystems(*engine, eng::SubsystemOptions{true, window.get()});
        engine->setAdServices(&ads);
    }
    void TearDown() override
    {
        engine.reset(); // the renderer's GL objects go while the context still exists
        sniper::AdsManager::resetSharedState();
        Constants::restoreInitialValues();
    }

    void frame()
    {
        window->pumpEvents(engine->input(), kFrame);
        engine->frame(kFrame);
        window->present();
    }
    void runFor(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            frame();
        }
    }

    void push(SDL_Event e) { SDL_PushEvent(&e); }

    // A left click in the middle of the control as it is drawn now.
    void click(const std::string& path)
    {
        const eng::GameObject* control = engine->scene().findPath(path);
        ASSERT_TRUE(control && control->activeInHierarchy()) << path << " is not on screen";
        const eng::Rect r = eng::UiRect::frameOf(*control).rect;
        const int x = static_cast<int>(r.x + r.width / 2), y = static_cast<int>(r.y + r.height / 2);
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        push(e);
        e = SDL_Event{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        push(e);
        frame();
        e.type = SDL_MOUSEBUTTONUP;
        push(e);
        frame();
        frame(); // a scene asked for loads at the end of this one
    }

    // The mouse held down on the object's middle and pulled `dx` pixels to the right.
    void drag(const std::string& path, int dx)
    {
        const eng::Rect r = eng::UiRect::frameOf(*engine->scene().findPath(path)).rect;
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

    eng::Vec3 view() { return eng::eulerFromQuat(engine->scene().findPath("FPS Player/Camera Root/Main Camera")->transform().rotation()); }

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

    bool shown(const std::string& path)
    {
        const eng::GameObject* o = engine->scene().findPath(path);
        return o && o->activeInHierarchy();
    }

    void keepScreenshot(const std::string& name)
    {
        if (const char* folder = std::getenv("SNIPER_SCREENSHOTS")) {
            window->saveScreenshot(std::filesystem::path(folder) / name);
        }
    }

    std::unique_ptr<eng::DesktopWindow> window;
    testing_support::ScriptedAdServices ads;
    std::unique_ptr<eng::Engine> engine;
};

TEST_F(MissionWindowTest, APlayerBriefedOnMissionEightHuntsPausesRunsOutOfTimeAndGoesHome)
{
    engine->settings().setInt("LastLevelUnLock", 8); // missions 1 to 7 won
    engine->loadSceneNow("LevelSelection");
    frame();
    for (int card = 1; card < 8; ++card) {
        click("Canvas/NextButton");
    }
    click("Canvas/PlayButton");
    ASSERT_EQ(engine->activeSceneName(), "GamePlay");
    EXPECT_EQ(Constants::level, 8);
    runFor(1.0f);
    ASSERT_TRUE(shown("MissionCanvas/ObjectiveDialogue"));
    EXPECT_TRUE(shown("MissionCanvas/ObjectiveDialogue/Panel/Pages/Mission8"));
    EXPECT_FALSE(window->pointerCaptured());
    keepScreenshot("briefing.png");

    click("MissionCanvas/ObjectiveDialogue/Panel/OKButton");
    EXPECT_FALSE(shown("MissionCanvas/ObjectiveDialogue"));
    EXPECT_FLOAT_EQ(engine->time().timeScale, 1.0f);
    runFor(5.0f);
    EXPECT_TRUE(window->pointerCaptured()) << "the hunt has the mouse";

    typeKey(SDLK_ESCAPE);
    ASSERT_TRUE(shown("MissionCanvas/PauseDialogue"));
    EXPECT_FLOAT_EQ(engine->time().timeScale, 0.0f);
    EXPECT_FALSE(window->pointerCaptured()) << "the pause screen gives the pointer back";
    // Pointing at the screen, even dragging across the look stick below it, never turns the view.
    const eng::Vec3 looking = view();
    drag("PlayerCanvas/LookStick", 250);
    drag("MissionCanvas/PauseDialogue/Panel/HomeButton", -300);
    click("MissionCanvas/PauseDialogue/Panel/ResumeButton");
    EXPECT_LT(glm::length(view() - looking), 0.01f);
    EXPECT_FALSE(shown("MissionCanvas/PauseDialogue"));
    EXPECT_FLOAT_EQ(engine->time().timeScale, 1.0f);

    for (int i = 0; i < 60 * 30 && !shown("MissionCanvas/TimeUpDialogue"); ++i) {
        frame();
    }
    ASSERT_TRUE(shown("MissionCanvas/TimeUpDialogue"));
    frame();
    EXPECT_FALSE(window->pointerCaptured());
    keepScreenshot("time-up.png");
    click("MissionCanvas/TimeUpDialogue/Panel/HomeButton");
    EXPECT_EQ(engine->activeSceneName(), "MainMenu");
    EXPECT_FLOAT_EQ(engine->time().timeScale, 1.0f);
}

} // namespace
