/*
 * Turns the main menu's button calls into events on the shared EventManager hub and does no other
 * work. An enabled MainMenuUIManager subscribes to all six events, so what a button leads to is
 * decided there.
 */
#include "game/frontend/MainMenuUIController.h"

#include "game/state/EventManager.h"
#include "platform/engine/scene/Registration.h"

namespace sniper {

void MainMenuUIController::Play() { EventManager::Next.raise(); }
void MainMenuUIController::MoreApps() { EventManager::MoreApps.raise(); }
void MainMenuUIController::RateUs() { EventManager::RateUs.raise(); }
void MainMenuUIController::Yes() { EventManager::Yes.raise(); }
void MainMenuUIController::No() { EventManager::No.raise(); }
// Exit does not quit by itself: MainMenuUIManager answers it in ExitNow by opening the exit
// dialogue, and the engine quits on Yes.
void MainMenuUIController::Exitbtn() { EventManager::Exit.raise(); }

namespace {
const eng::Registration<MainMenuUIController> registration("MainMenuUIController", [](eng::TypeBuilder<MainMenuUIController>& t) {
    t.method("Play", &MainMenuUIController::Play)
        .method("MoreApps", &MainMenuUIController::MoreApps)
        .method("RateUs", &MainMenuUIController::RateUs)
        .method("Yes", &MainMenuUIController::Yes)
        .method("No", &MainMenuUIController::No)
        .method("Exitbtn", &MainMenuUIController::Exitbtn);
});
} // namespace

} // namespace sniper
