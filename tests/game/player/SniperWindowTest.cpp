#include <gtest/gtest.h>

#include <string>

#include <SDL.h>

#include "game/player/FPSPlayer.h"
#include "game/state/Constants.h"
#include "game/targets/AnimalAiCollider.h"
#include "game/targets/AnimalDamage.h"
#include "platform/engine.h"
#include "tests/support/OffscreenGameTest.h"

namespace {

using sniper::Constants;

// Mission 8 in a window, played with the mouse through the desktop's own
// events: the right button holds the scope, the mouse aims, the left button
// fires. With SNIPER_PICTURES set to a folder, the scope view and the bullet
// camera are saved there (the README's pictures come from this run).
class SniperWindowTest : public testing_support::OffscreenGameTest {
protected:
    void SetUp() override
    {
        const int w = pictureWidth(480);
        openGame(w, w * 9 / 16);
        if (IsSkipped()) {
            return;
        }
        t->constants().level = 8;
        t->constants().constSelectedGunNumber = 0;
        t->engine().loadSceneNow("GamePlay");
        run(1.0f);
        // The briefing's OK, as a player clicks it: the window then holds the pointer for the look.
        click("MissionCanvas/ObjectiveDialogue/Panel/OKButton");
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
    void savePicture(const std::string& name) { keepPicture("SNIPER_PICTURES", name); }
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
