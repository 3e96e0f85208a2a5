#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>

#include "game/ads/AdsManager.h"
#include "game/state/Constants.h"
#include "game/targets/CharacterDamage.h"
#include "game/targets/CiviliansController.h"
#include "platform/engine.h"
#include "platform/engine/Subsystems.h"
#include "platform/engine/InputDevices.h"
#include "platform/fps_kit.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/ScriptedAdServices.h"
#include "tests/support/TestEngine.h"

namespace {

using sniper::Constants;

// Each criminal mission in a window, as a new player meets it: OK on the
// briefing, then the right mouse button holds the scope and the mouse turns
// it onto the target. The target must show through the scope from the start.
// With SNIPER_PICTURES set to a folder, mission 5's scope view is saved there.
class CriminalWindowTest : public ::testing::TestWithParam<int> {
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
        Constants::level = GetParam();
        Constants::constSelectedGunType = sniper::GunType::Sniper;
        sniper::AdsManager::resetSharedState();
        t = std::make_unique<testing_support::TestEngine>(SNIPER_SOURCE_DIR "/scenes");
        eng::installSubsystems(t->engine(), eng::SubsystemOptions{true, window.get()});
        t->engine().setAdServices(&ads);
        t->engine().loadSceneNow("GamePlay");
        run(1.0f);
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
    void clickOK()
    {
        eng::GameObject& ok = t->object("MissionCanvas/ObjectiveDialogue/Panel/OKButton");
        ASSERT_TRUE(ok.activeInHierarchy()) << "the briefing shows its OK";
        ok.getComponent<eng::Button>()->click();
        frame();
    }
    void rightButton(bool down)
    {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_RIGHT;
        e.button.x = width / 2;
        e.button.y = height / 2;
        SDL_PushEvent(&e);
    }
    void aimAt(const eng::Vec3& point)
    {
        auto& look = *t->object("FPS Player/Camera Root").getComponent<eng::SmoothMouseLook>();
        look.smoothing = 1.0f;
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
    eng::GameObject* target()
    {
        if (auto* kit = t->scene().findComponent<sniper::CharacterDamage>()) {
            return &kit->gameObject();
        }
        for (auto* person : t->scene().findComponents<sniper::CiviliansController>()) {
            if (person->scriptedTarget) {
                return &person->gameObject();
            }
        }
        return nullptr;
    }
    // Pixels of the middle third of the picture that change when `who` is hidden.
    int pixelsOf(eng::GameObject& who)
    {
        frame();
        const auto seen = window->readPixels();
        who.setActive(false);
        frame();
        const auto hidden = window->readPixels();
        who.setActive(true);
        frame();
        int differ = 0;
        for (int y = height / 3; y < 2 * height / 3; ++y) {
            for (int x = width / 3; x < 2 * width / 3; ++x) {
                const auto i = (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4;
                const int d = std::abs(seen[i] - hidden[i]) + std::abs(seen[i + 1] - hidden[i + 1]) +
                              std::abs(seen[i + 2] - hidden[i + 2]);
                differ += d > 30 ? 1 : 0;
            }
        }
        return differ;
    }

    int width = 480, height = 270;
    testing_support::ScriptedAdServices ads;
    std::unique_ptr<eng::DesktopWindow> window;
    std::unique_ptr<testing_support::TestEngine> t;
};

TEST_P(CriminalWindowTest, TheTargetShowsThroughTheScopeFromTheStart)
{
    clickOK();
    eng::GameObject* who = target();
    ASSERT_TRUE(who);
    const eng::Vec3 chest = who->transform().position() + eng::Vec3(0, 1.3f, 0);
    rightButton(true);
    for (int i = 0; i < 40; ++i) {
        aimAt(chest);
    }
    ASSERT_TRUE(t->object("PlayerCanvas/ZoomImage").activeSelf()) << "the scope is up";
    // The slider to its closest view, as a player slides it for a far target.
    auto& slider = *t->object("PlayerCanvas/ZoomSlider").getComponent<eng::Slider>();
    slider.setValue(slider.minValue);
    for (int i = 0; i < 30; ++i) {
        aimAt(chest);
    }
    // Through the scope, at the closest view, the person is a clear figure in the middle.
    EXPECT_GT(pixelsOf(*who), width * height / 800) << who->path();
    if (GetParam() == 5 && std::getenv("SNIPER_PICTURES")) {
        window->saveScreenshot(std::filesystem::path(std::getenv("SNIPER_PICTURES")) / "hostage-scope.png");
    }
}

INSTANTIATE_TEST_SUITE_P(Missions, CriminalWindowTest, ::testing::Values(1, 2, 3, 4, 5, 6, 10));

} // namespace
