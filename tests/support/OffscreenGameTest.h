#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "game/ads/AdsManager.h"
#include "game/state/Constants.h"
#include "platform/ad_services/AdServiceLocator.h"
#include "platform/engine.h"
#include "platform/engine/input/InputDevices.h"
#include "platform/engine/core/Subsystems.h"
#include "platform/fps_kit.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/ScriptedAdServices.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

// The game in a small offscreen window, worked as a player works it: events
// pushed as the desktop delivers them (clicks where the controls are drawn,
// keys, mouse buttons and movement), a fixed frame delta, scripted ads and
// fresh mission state. A machine without a GL context skips the test.
class OffscreenGameTest : public ::testing::Test {
protected:
    // Opens the window and the engine; call first in SetUp, and return when it skipped.
    void openGame(int windowWidth, int windowHeight, float frameDelta = 1.0f / 60.0f)
    {
        width = windowWidth;
        height = windowHeight;
        frameSeconds = frameDelta;
        window = openOffscreenWindow(width, height);
        if (!window) {
            GTEST_SKIP() << "no GL context can be created on this machine";
        }
        sniper::AdsManager::resetSharedState();
        t = std::make_unique<TestEngine>(SNIPER_SOURCE_DIR "/scenes");
        eng::installSubsystems(t->engine(), eng::SubsystemOptions{true, window.get()});
        eng::AdServiceLocator::provide(t->engine(), &ads);
    }
    // The picture width a run asks for in SNIPER_PICTURE_WIDTH, else `fallback`.
    static int pictureWidth(int fallback)
    {
        const char* size = std::getenv("SNIPER_PICTURE_WIDTH");
        return size ? std::atoi(size) : fallback;
    }
    void TearDown() override
    {
        t.reset(); // the renderer's GL objects go while the context still exists
        sniper::AdsManager::resetSharedState();
    }

    void frame()
    {
        window->pumpEvents(t->engine().input(), frameSeconds);
        t->engine().frame(frameSeconds);
        window->present();
    }
    void run(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / frameSeconds + 0.5f); ++i) {
            frame();
        }
    }

    static void push(SDL_Event e) { SDL_PushEvent(&e); }

    // A left click in the middle of the control as it is drawn now, then a
    // frame more for a scene load it asked for.
    void click(const std::string& path)
    {
        const eng::GameObject* control = t->scene().findPath(path);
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
        frame();
    }

    // A mouse button pressed or let go in the middle of the window.
    void mouseButton(Uint8 button, bool down)
    {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = width / 2;
        e.button.y = height / 2;
        push(e);
    }

    // One frame of mouse movement that turns the player's view towards `point`.
    void aimAt(const eng::Vec3& point)
    {
        auto& look = *t->object("FPS Player/Camera Root").getComponent<eng::SmoothMouseLook>();
        look.smoothing = 1.0f; // a steady hand
        const eng::Transform& camera = t->object("FPS Player/Camera Root/Main Camera").transform();
        const eng::Vec3 to = glm::normalize(point - camera.position());
        const eng::Vec3 now = camera.forward();
        const float yaw = eng::deltaAngle(glm::degrees(std::atan2(now.x, now.z)), glm::degrees(std::atan2(to.x, to.z)));
        const float pitch = glm::degrees(std::asin(to.y)) - glm::degrees(std::asin(now.y));
        const float degreesPerPixel = eng::InputDevices::kMouseScale * look.sensitivity * look.sensitivityScale();
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = width / 2;
        e.motion.y = height / 2;
        e.motion.xrel = static_cast<int>(std::lround(yaw / degreesPerPixel));
        e.motion.yrel = static_cast<int>(std::lround(-pitch / degreesPerPixel));
        push(e);
        frame();
    }

    bool shown(const std::string& path)
    {
        const eng::GameObject* o = t->scene().findPath(path);
        return o && o->activeInHierarchy();
    }

    // Writes the last frame as `name` into the folder the environment variable names, if it is set.
    void keepPicture(const char* folderVariable, const std::string& name)
    {
        if (const char* folder = std::getenv(folderVariable)) {
            window->saveScreenshot(std::filesystem::path(folder) / name);
        }
    }

    int width = 0, height = 0;
    float frameSeconds = 1.0f / 60.0f;
    ScriptedAdServices ads;
    std::unique_ptr<eng::SdlWindow> window;
    std::unique_ptr<TestEngine> t;
};

} // namespace testing_support
