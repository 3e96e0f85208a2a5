/*
 * Listens to the HUD events while enabled and passes them on as flags on the player's
 * InputControl, or as changes to the widgets. Zooming takes two steps: a press sets zoomHold and
 * starts showScope(), which waits and then swaps the gun's mesh for the scope picture if the
 * player is zoomed; releaseZoom() swaps them back. The player, input and weapon are looked up at
 * each use, so no pointer to a former gun is kept, and the handlers skip their work when one is
 * absent.
 */
#include "game/hud/PlayerUIManager.h"

#include <fmt/format.h>

#include "game/player/FPSPlayer.h"
#include "game/player/InputControl.h"
#include "game/weapons/BulletMover.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/state/Constants.h"
#include "game/state/EventManager.h"
#include "game/state/PlayerSettings.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Scene.h"

namespace sniper {

namespace {
constexpr float kScopeDelay = 0.2f;
// Turns of the wheel from the slider's one end to the other.
constexpr float kWheelStepsAcross = 8.0f;
}

// One list serves both subscribing and unsubscribing, so the two cannot drift apart. Each name has
// to be an event of EventManager and a method of this class alike.
#define SNIPER_HUD_EVENTS(X)                                                                                           \
    X(FirePressed) X(FireReleased) X(ZoomPressed) X(ZoomReleased) X(GunChangePressed) X(GunChangeReleased)             \
    X(RunPressed) X(RunReleased) X(PlayerHealth) X(AmmoCount) X(ZoomValueChange) X(JumpPressed) X(JumpUnPressed)

void PlayerUIManager::onEnabled()
{
#define SNIPER_SUBSCRIBE(name) EventManager::name.subscribe<&PlayerUIManager::name>(this);
    SNIPER_HUD_EVENTS(SNIPER_SUBSCRIBE)
#undef SNIPER_SUBSCRIBE
}

void PlayerUIManager::onDisabled()
{
#define SNIPER_UNSUBSCRIBE(name) EventManager::name.unsubscribe<&PlayerUIManager::name>(this);
    SNIPER_HUD_EVENTS(SNIPER_UNSUBSCRIBE)
#undef SNIPER_UNSUBSCRIBE
}

void PlayerUIManager::onStarted()
{
    // The slider belongs to a zoom, so it starts hidden and ZoomPressed() brings it up.
    setZoomSliderActive(false);
    if (playerHealthSlider) {
        if (const FPSPlayer* p = player()) {
            // Whatever health the player starts with counts as a full bar.
            playerHealthSlider->maxValue = p->hitPoints;
        }
    }
}

InputControl* PlayerUIManager::input() const
{
    return playerInputObject ? playerInputObject->getComponent<InputControl>() : nullptr;
}

FPSPlayer* PlayerUIManager::player() const
{
    return playerInputObject ? playerInputObject->getComponent<FPSPlayer>() : nullptr;
}

WeaponBehavior* PlayerUIManager::weapon() const
{
    eng::GameObject* gun = scene().findWithTag("gun");
    return gun ? gun->getComponentInParent<WeaponBehavior>() : nullptr;
}

eng::GameObject* PlayerUIManager::gunMesh() const
{
    WeaponBehavior* w = weapon();
    return w ? w->gameObject().child("Mesh") : nullptr;
}

void PlayerUIManager::setZoomSliderActive(bool active)
{
    if (ZoomSlider) {
        ZoomSlider->gameObject().setActive(active);
    }
}

void PlayerUIManager::FirePressed()
{
    eng::Log::info("Fire Button pressed");
    if (InputControl* in = input()) {
        // fireHold lasts until FireReleased(); firePress marks the press itself, and the release
        // leaves it alone.
        in->fireHold = true;
        in->firePress = true;
    }
}

void PlayerUIManager::FireReleased()
{
    eng::Log::info("Fire Button released");
    if (InputControl* in = input()) {
        in->fireHold = false;
    }
}

void PlayerUIManager::RunPressed()
{
    if (InputControl* in = input()) {
        in->sprintHold = true;
    }
}

void PlayerUIManager::RunReleased()
{
    if (InputControl* in = input()) {
        in->sprintHold = false;
    }
}

void PlayerUIManager::JumpPressed()
{
    if (InputControl* in = input()) {
        in->jumpPress = true;
    }
}

void PlayerUIManager::JumpUnPressed()
{
    if (InputControl* in = input()) {
        in->jumpPress = false;
    }
}

void PlayerUIManager::GunChangePressed()
{
    if (InputControl* in = input()) {
        // The button plays the part of the wheel: 1 while held, 0 again on release.
        in->mouseWheel = 1.0f;
    }
}

void PlayerUIManager::GunChangeReleased()
{
    if (InputControl* in = input()) {
        in->mouseWheel = 0.0f;
    }
}

bool PlayerUIManager::zoomToggles() const
{
    // Read at each use, so a change of the setting counts from the next press or release.
    return PlayerSettings(engine().settings()).on(Setting::ZoomToggle);
}

// Tap to toggle: a press while zoomed ends the zoom as a release would, and
// releases themselves do nothing.
void PlayerUIManager::ZoomPressed()
{
    // Tested before the bullet camera, so a toggled zoom can still be ended while a bullet is in
    // the scene.
    if (zoomToggles()) {
        const InputControl* in = input();
        if (in && in->zoomHold) {
            releaseZoom();
            return;
        }
    }
    // The scope does not open over the bullet camera.
    if (BulletMover::inScene() > 0) {
        return;
    }
    if (InputControl* in = input()) {
        in->zoomHold = true;
    }
    const WeaponBehavior* w = weapon();
    // zoomHold is already set by now, so a weapon with an aiming crosshair still gets the zoom
    // request, but no slider or scope.
    if (!w || w->showAimingCrosshair) {
        return;
    }
    setZoomSliderActive(true);
    // Each press waits on its own; a release meanwhile does not cancel it.
    startRoutine("showScope", showScope());
}

eng::Routine PlayerUIManager::showScope()
{
    // A tap let go after 0.1 s still wakes here at 0.2 s; if the player is no longer zoomed, the
    // test below ends it without opening the scope. The player and the mesh are fetched after the
    // wait, since either may have changed during it.
    co_await eng::seconds(kScopeDelay);
    const FPSPlayer* p = player();
    if (!p || !p->zoomed) {
        co_return;
    }
    if (eng::GameObject* mesh = gunMesh()) {
        mesh->setActive(false);
    }
    if (ZoomImage) {
        ZoomImage->setActive(true);
    }
}

void PlayerUIManager::ZoomReleased()
{
    if (!zoomToggles()) {
        releaseZoom();
    }
}

void PlayerUIManager::releaseZoom()
{
    if (InputControl* in = input()) {
        in->zoomHold = false;
    }
    const WeaponBehavior* w = weapon();
    if (!w || w->showAimingCrosshair) {
        return;
    }
    const FPSPlayer* p = player();
    if (!p || !p->zoomed) {
        setZoomSliderActive(false);
    }
    // Done whether or not showScope() got as far as the swap; after a short tap the picture and
    // the mesh simply stay as they were.
    if (ZoomImage) {
        ZoomImage->setActive(false);
    }
    if (eng::GameObject* mesh = gunMesh()) {
        mesh->setActive(true);
    }
}

void PlayerUIManager::onFrame() { stepZoomWithWheel(); }

// Away from the player narrows the view, as a scope's ring turned up does.
void PlayerUIManager::stepZoomWithWheel()
{
    const int turns = engine().input().wheel();
    if (turns == 0 || !ZoomSlider || !ZoomImage || !ZoomImage->activeInHierarchy()) {
        return;
    }
    eng::Slider& slider = *ZoomSlider;
    // zoomFOV takes the slider's value, so subtracting narrows the view. On a slider from 10 to 50
    // a step is 40 / 8 = 5, and two turns away from the player take 30 to 20.
    const float step = (slider.maxValue - slider.minValue) / kWheelStepsAcross;
    slider.setValue(slider.value - step * static_cast<float>(turns));
}

void PlayerUIManager::ZoomValueChange()
{
    WeaponBehavior* w = weapon();
    if (w && ZoomSlider) {
        w->zoomFOV = ZoomSlider->value;
    }
}

void PlayerUIManager::PlayerHealth()
{
    const FPSPlayer* p = player();
    if (!p || !playerHealthSlider) {
        return;
    }
    playerHealthSlider->setValue(p->hitPoints);
    // The bar reads 0 only at or below 0; a player dead between 0 and 1 has
    // lost as surely, so the mission fails for either.
    const bool dead = playerHealthSlider->value == 0.0f || p->isDead();
    // This handler runs every frame, so without the flag a dead player would raise GameFailed
    // again and again.
    if (dead && !Constants::of(*this).GameFailed) {
        EventManager::GameFailed.raise();
    }
}

void PlayerUIManager::AmmoCount()
{
    const WeaponBehavior* w = weapon();
    if (!w || !ammoText) {
        return;
    }
    // With bulletsLeft 5 and ammo 20 this reads "5/20".
    ammoText->text = fmt::format("{}/{}", w->bulletsLeft, w->ammo);
}

namespace {
const eng::Registration<PlayerUIManager> registration("_PlayerUIManager", [](eng::TypeBuilder<PlayerUIManager>& t) {
    t.field("playerInputObject", &PlayerUIManager::playerInputObject)
        .field("playerHealthSlider", &PlayerUIManager::playerHealthSlider)
        .field("ammoText", &PlayerUIManager::ammoText)
        .field("ZoomImage", &PlayerUIManager::ZoomImage)
        .field("ZoomSlider", &PlayerUIManager::ZoomSlider);
});
} // namespace

} // namespace sniper
