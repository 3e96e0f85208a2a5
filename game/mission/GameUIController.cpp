/*
 * Gives the interface's controls plain methods to call and passes each call on as an EventManager
 * event. It keeps no state and does not know who listens, so screens and game logic stay apart.
 * What a press does is decided by the subscribers.
 */
#include "game/mission/GameUIController.h"

#include "game/state/EventManager.h"
#include "platform/engine/scene/Registration.h"

namespace sniper {

void GameUIController::HeadShotFire() { EventManager::HeadShotFire.raise(); }
void GameUIController::GamePaused() { EventManager::GamePaused.raise(); }
void GameUIController::GameFailed() { EventManager::GameFailed.raise(); }
void GameUIController::GameCompleted() { EventManager::GameFailed.raise(); }
void GameUIController::Resume() { EventManager::Resume.raise(); }
void GameUIController::Home() { EventManager::Home.raise(); }
void GameUIController::Restart() { EventManager::Restart.raise(); }
void GameUIController::Next() { EventManager::Next.raise(); }
// GameController listens for this one, to call off its delayed clock stop when the briefing is
// closed early.
void GameUIController::OK() { EventManager::OK.raise(); }
void GameUIController::RateUs() { EventManager::RateUs.raise(); }

namespace {
// The registered type name starts with an underscore, unlike the class name, so a lookup by name
// has to include it.
const eng::Registration<GameUIController> registration("_GameUIController", [](eng::TypeBuilder<GameUIController>& t) {
    t.method("HeadShotFire", &GameUIController::HeadShotFire)
        .method("GamePaused", &GameUIController::GamePaused)
        .method("GameFailed", &GameUIController::GameFailed)
        .method("GameCompleted", &GameUIController::GameCompleted)
        .method("Resume", &GameUIController::Resume)
        .method("Home", &GameUIController::Home)
        .method("Restart", &GameUIController::Restart)
        .method("Next", &GameUIController::Next)
        .method("OK", &GameUIController::OK)
        .method("RateUs", &GameUIController::RateUs);
});
} // namespace

} // namespace sniper
