/*
 * Turns on-screen buttons and polled device buttons into the same EventManager events. Fire, zoom
 * and gun change are read as levels and compared with the held flags, so only a change raises an
 * event, through the same methods the on-screen controls use. PlayerUIManager subscribes to these
 * events, except Reload, and sets the player's input flags from them.
 */
#include "game/hud/PlayerUIController.h"

#include "game/state/EventManager.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/UiSystem.h"
#include "platform/engine/ui/Widget.h"

namespace sniper {

namespace {
// The input map's names of the gun's buttons on the desktop and the pad.
constexpr char kFire[] = "Fire1";
constexpr char kZoom[] = "Fire2";
constexpr char kReload[] = "Reload";
constexpr char kGunChange[] = "GunChange";
// The scope's picture; found by name only while it shows.
constexpr char kScope[] = "ZoomImage";
} // namespace

// These methods leave the held flags alone: the flags follow the device buttons only, so an
// on-screen press does not count as a device press.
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
void PlayerUIController::ZoomValueChange() { EventManager::ZoomValueChange.raise(); }

void PlayerUIController::Reload(int i)
{
    if (i == 0) {
        EventManager::Reload.raise();
    }
}

void PlayerUIController::onFrame()
{
    readDeviceControls();
    // PlayerUIManager checks for a dead player in its handler of this event, so the raise in each
    // frame is also what gets the mission failed.
    EventManager::PlayerHealth.raise();
    EventManager::AmmoCount.raise();
}

bool PlayerUIController::pointerOnControl() const
{
    // A held pointer points at nothing: it stays where it last clicked (the
    // briefing's OK, say), and a control drawn there later must not stop the gun.
    if (engine().input().cursorLocked()) {
        return false;
    }
    // Without a UI system, or over a widget that takes no pointer, the answer is false and the
    // press goes to the gun.
    const auto* ui = engine().subsystem<eng::UiSystem>();
    const eng::Widget* under = ui ? ui->widgetAt(engine().input().pointerPosition()) : nullptr;
    return under && under->handlesPointer();
}

void PlayerUIController::readDeviceControls()
{
    const eng::Input& in = engine().input();
    const bool fire = in.button(kFire);
    // A press that starts on a control leaves fireHeld_ false, so its release raises nothing
    // either; slid off the control while still held, it counts as a press from that frame. A
    // release skips the pointer test, or a shot begun elsewhere and let go over a control would
    // keep firing.
    if (fire != fireHeld_ && !(fire && pointerOnControl())) {
        fireHeld_ = fire;
        fire ? FirePressed() : FireReleased();
    }
    const bool zoom = in.button(kZoom);
    if (zoom != zoomHeld_) {
        zoomHeld_ = zoom;
        zoom ? ZoomPressed() : ZoomReleased();
    }
    if (in.buttonDown(kReload)) {
        Reload(0);
    }
    const bool change = in.button(kGunChange);
    // Through the scope the wheel turns the magnification, not the gun.
    const bool wheelOnScope = in.wheel() != 0 && scene().find(kScope) != nullptr;
    // A change skipped here is not recorded, so a button still held once the wheel rests, or the
    // scope is gone, is reported then.
    if (change != gunChangeHeld_ && !wheelOnScope) {
        gunChangeHeld_ = change;
        change ? GunChangePressed() : GunChangeReleased();
    }
}

namespace {
const eng::Registration<PlayerUIController> registration("_PlayerUIController",
                                                         [](eng::TypeBuilder<PlayerUIController>& t) {
    // readsInput gets the same four names that readDeviceControls() polls; keep the two in step.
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
        .method("Reload", &PlayerUIController::Reload)
        .readsInput(eng::InputKind::Button, {kFire, kZoom, kReload, kGunChange});
});
} // namespace

} // namespace sniper
