#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>

#include "game/ads/AdsManager.h"
#include "game/player/FPSPlayer.h"
#include "game/state/Constants.h"
#include "game/targets/AnimalAiCollider.h"
#include "game/targets/AnimalDamage.h"
#include "platform/engine.h"
#include "platform/engine/InputDevices.h"
#include "platform/engine/Subsystems.h"
#include "platform/fps_kit.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/ScriptedAdServices.h"
#include "tests/support/TestEngine.h"

namespace {

using sniper::Constants;

// Mission 8 in a window, played with the mouse through the desktop's own
// events: the right button holds the scope, the mouse aims, the left button
// fires. With SNIPER_PICTURES set to a folder, the scope view and the bullet
// camera are saved there (the README's pictures come from this run).
class SniperWindowTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override
    {
        const char* size = std::getenv("SNIPER_PICTURE_WIDTH");
        width = size ? std::atoi(size) : 480;
        height = width * 9 / 16;
        window = testing_support::openOffscreenWindow(width, height);
        if (!window) {
            GTEST_SKIP() << "no GL context can be created on this machine";
        }
        Constants::restoreInitialValues();
        Constants::level = 8;
        Constants::constSelectedGunNumber = 0;
        sniper::AdsManager::resetSharedState();
        t = std::make_unique<testing_support::TestEngine>(SNIPER_SOURCE_DIR "/scenes");
        eng::installSubsystems(t->engine(), eng::SubsystemOptions{true, window.get()});
        t->engine().setAdServices(&ads);
        t->engine().loadSceneNow("GamePlay");
        run(1.0f);
        // The briefing's OK, as a player taps it: the window then holds the pointer for the look.
        t->object("MissionCanvas/ObjectiveDialogue/Panel/OKButton").getComponent<eng::Button>()->click();
        frame();
    }
    void TearDown() override
    {
        t.reset();
        sniper::AdsManager::resetSharedState();
        Constants::restoreInitialValues();
    }

    void frame()
    {
        window->pumpEvents(t->engine().input(), kFrame);
        t->engine().frame(kFrame);
    }
    void run(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            frame();
        }
    }
    void mouseButton(Uint8 button, bool down)
    {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = width / 2;
        e.button.y = height / 2;
        SDL_PushEvent(&e);
    }
    // One frame of mouse movement that turns the view towards `point`.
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
        SDL_PushEvent(&e);
        frame();
    }
    eng::Vec3 bodyOf(const eng::GameObject& animal)
    {
        const eng::GameObject* body = animal.child("Body");
        return body ? body->getComponent<eng::Collider>()->bounds().center : animal.transform().position();
    }
    // Share of the picture's left and right edges that is near black (the scope's mask).
    float darkEdges()
    {
        const auto rgba = window->readPixels();
        int dark = 0, total = 0;
        for (int y = 0; y < height; y += 4) {
            for (int x : {2, width - 3}) {
                const auto i = (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4;
                dark += rgba[i] + rgba[i + 1] + rgba[i + 2] < 60 ? 1 : 0;
                ++total;
            }
        }
        return static_cast<float>(dark) / static_cast<float>(total);
    }
    void savePicture(const std::string& name)
    {
        if (const char* folder = std::getenv("SNIPER_PICTURES")) {
            window->saveScreenshot(std::filesystem::path(folder) / name);
        }
    }

    int width = 480, height = 270;
    testing_support::ScriptedAdServices ads;
    std::unique_ptr<eng::DesktopWindow> window;
    std::unique_ptr<testing_support::TestEngine> t;
};

TEST_F(SniperWindowTest, TheScopeOpensOnTheRightButtonAndAKillThroughItRidesTheBulletCamera)
{
    eng::GameObject& lion = *t->object("Missions/Mission8").children().front();
    ASSERT_EQ(lion.name(), "LION");
    EXPECT_LT(darkEdges(), 0.2f);

    mouseButton(SDL_BUTTON_RIGHT, true);
    for (int i = 0; i < 40; ++i) {
        aimAt(bodyOf(lion));
    }
    EXPECT_TRUE(t->object("PlayerCanvas/ZoomImage").activeSelf());
    EXPECT_TRUE(t->object("PlayerCanvas/ZoomSlider").activeSelf());
    EXPECT_GT(darkEdges(), 0.8f) << "the scope's mask fills the sides of the picture";
    savePicture("scope.png");

    // Body shots until the one that kills goes out as the bullet camera.
    eng::GameObject* bullet = nullptr;
    for (int guard = 0; guard < 900 && !bullet; ++guard) {
        mouseButton(SDL_BUTTON_LEFT, guard % 2 == 0);
        aimAt(bodyOf(lion));
        bullet = t->scene().find("Bullet(Clone)");
    }
    ASSERT_TRUE(bullet) << "no killing shot launched the bullet camera";
    mouseButton(SDL_BUTTON_LEFT, false);
    EXPECT_FALSE(lion.getComponent<sniper::AnimalAiCollider>()->animalDie) << "the bullet carries the kill";
    run(0.6f);
    EXPECT_FALSE(t->object("PlayerCanvas/ZoomImage").activeSelf()) << "the bullet's own camera shows the flight";
    EXPECT_LT(darkEdges(), 0.2f);
    eng::GameObject* crosshair = t->object("FPS Player").getComponent<sniper::FPSPlayer>()->CrosshairGuiObjInstance.get();
    ASSERT_TRUE(crosshair);
    EXPECT_FALSE(crosshair->activeSelf()) << "the view along the bullet is clear";
    savePicture("bullet-camera.png");

    for (int i = 0; i < 600 && !lion.getComponent<sniper::AnimalAiCollider>()->animalDie; ++i) {
        frame();
    }
    EXPECT_TRUE(lion.getComponent<sniper::AnimalAiCollider>()->animalDie);
    run(2.5f); // the spent bullet is gone
    EXPECT_TRUE(crosshair->activeSelf());
}

} // namespace
