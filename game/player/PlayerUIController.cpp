/*
 * Turns calls from the on-screen controls into events on EventManager and holds no state of its
 * own. Press and release travel as separate events, so a listener must itself keep track of what
 * is held down. The events are raised without arguments; a listener that needs a value has to read
 * it elsewhere.
 */
#include "game/player/PlayerUIController.h"

#include "game/state/EventManager.h"
#include "platform/engine/Registration.h"

namespace sniper {

void PlayerUIController::FirePressed() { EventManager::FirePressed.raise(); }
void PlayerUIController::FireReleased() { EventManager::FireReleased.raise(); }
void PlayerUIController::ZoomPressed() { EventManager::ZoomPressed.raise(); }
void PlayerUIController::ZoomReleased() { EventManager::ZoomReleased.raise(); }
void PlayerUIController::RunPressed() { EventManager::RunPressed.raise(); }
void PlayerUIController::RunReleased() { EventManager::RunReleased.raise(); }
void PlayerUIController::GunChangePressed() { EventManager::GunChangePressed.raise(); }
void PlayerUIController::GunChangeReleased() { EventManager::GunChangeReleased.raise(); }
void PlayerUIController::JumpPressed() { EventManager::JumpPressed.raise(); }
void PlayerUIController::JumpUnPressed() { EventManager::JumpUnPressed.raise(); }
// Announces only that the zoom value changed; the new value is not passed along.
void PlayerUIController::ZoomValueChange() { EventManager::ZoomValueChange.raise(); }

void PlayerUIController::Reload(int i)
{
    if (i == 0) {
        EventManager::Reload.raise();
    }
}

void PlayerUIController::onFrame()
{
    // Raised without checking whether anything changed, so the listeners of both events run every
    // frame and should stay cheap.
    EventManager::PlayerHealth.raise();
    EventManager::AmmoCount.raise();
}

namespace {
// The registered name has a leading underscore that the class name lacks. Renaming the class must
// leave this string as it is, or data that uses the name no longer matches.
const eng::Registration<PlayerUIController> registration("_PlayerUIController",
                                                         [](eng::TypeBuilder<PlayerUIController>& t) {
    t.method("FirePressed", &PlayerUIController::FirePressed)
        .method("FireReleased", &PlayerUIController::FireReleased)
        .method("ZoomPressed", &PlayerUIController::ZoomPressed)
        .method("ZoomReleased", &PlayerUIController::ZoomReleased)
        .method("RunPressed", &PlayerUIController::RunPressed)
        .method("RunReleased", &PlayerUIController::RunReleased)
        .method("GunChangePressed", &PlayerUIController::GunChangePressed)
        .method("GunChangeReleased", &PlayerUIController::GunChangeReleased)
        .method("JumpPressed", &PlayerUIController::JumpPressed)
        .method("JumpUnPressed", &PlayerUIController::JumpUnPressed)
        .method("ZoomValueChange", &PlayerUIController::ZoomValueChange)
        .method("Reload", &PlayerUIController::Reload);
});
} // namespace

} // namespace sniper
