#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include <SDL.h>

#include "game/state/Constants.h"
#include "game/targets/CharacterDamage.h"
#include "game/targets/CiviliansController.h"
#include "platform/engine.h"
#include "tests/support/OffscreenGameTest.h"

namespace {

using sniper::Constants;

// Each criminal mission in a window, as a new player meets it: OK on the
// briefing, then the right mouse button holds the scope and the mouse turns
// it onto the target. The target must show through the scope from the start.
// With SNIPER_PICTURES set to a folder, mission 5's scope view is saved there.
class CriminalWindowTest : public testing_support::OffscreenGameTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        const int w = pictureWidth(480);
        openGame(w, w * 9 / 16);
        if (IsSkipped()) {
            return;
        }
        t->constants().level = GetParam();
        t->constants().constSelectedGunType = sniper::GunType::Sniper;
        t->engine().loadSceneNow("GamePlay");
        run(1.0f);
    }

    void clickOK()
    {
        ASSERT_TRUE(shown("MissionCanvas/ObjectiveDialogue/Panel/OKButton")) << "the briefing shows its OK";
        click("MissionCanvas/ObjectiveDialogue/Panel/OKButton");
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
};

TEST_P(CriminalWindowTest, TheTargetShowsThroughTheScopeFromTheStart)
{
    clickOK();
    eng::GameObject* who = target();
    ASSERT_TRUE(who);
    const eng::Vec3 chest = who->transform().position() + eng::Vec3(0, 1.3f, 0);
    mouseButton(SDL_BUTTON_RIGHT, true);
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
    if (GetParam() == 5) {
        keepPicture("SNIPER_PICTURES", "hostage-scope.png");
    }
}

INSTANTIATE_TEST_SUITE_P(Missions, CriminalWindowTest, ::testing::Values(1, 2, 3, 4, 5, 6, 10));

} // namespace
