/*
 * Passes the shop's control calls on as EventManager events. It keeps no state and does not know
 * who listens; UIManager subscribes to all eight events while it is enabled and does the work
 * there.
 */
#include "game/frontend/UIController.h"

#include "game/state/EventManager.h"
#include "platform/engine/scene/Registration.h"

namespace sniper {

void UIController::NextGun() { EventManager::NextGun.raise(); }
void UIController::PrevGun() { EventManager::PrevGun.raise(); }
void UIController::PistolsSelect() { EventManager::PistolsSelect.raise(); }
// The shop handles this event in UIManager::SnipersSelect, whose name has one more letter.
void UIController::SniperSelect() { EventManager::SniperSelect.raise(); }
void UIController::RiflesSelect() { EventManager::RiflesSelect.raise(); }
void UIController::NextWeaponSelection() { EventManager::NextWeaponSelection.raise(); }
void UIController::buyClick() { EventManager::buyClick.raise(); }
void UIController::Back() { EventManager::Back.raise(); }

namespace {
// Registered with a leading underscore, unlike the class; the string is separate from the C++
// name.
const eng::Registration<UIController> registration("_UIController", [](eng::TypeBuilder<UIController>& t) {
    t.method("NextGun", &UIController::NextGun)
        .method("PrevGun", &UIController::PrevGun)
        .method("PistolsSelect", &UIController::PistolsSelect)
        .method("SniperSelect", &UIController::SniperSelect)
        .method("RiflesSelect", &UIController::RiflesSelect)
        .method("NextWeaponSelection", &UIController::NextWeaponSelection)
        .method("buyClick", &UIController::buyClick)
        .method("Back", &UIController::Back);
});
} // namespace

} // namespace sniper
