/*
 * Keeps one gun of the set in hand and changes it on request. arm picks the shop's gun and fills
 * its reserve, and onStarted then shows that gun, or slot 0 if it is not to be had, so arm has to
 * come first. Each frame a fresh wheel turn may start changeTo, and zoom passes the state of the
 * gun in hand to the player and the iron sights. changing_ ties these together: while a gun goes
 * down, no second change starts and zoom is off.
 */
#include "game/weapons/PlayerWeapons.h"

#include <fmt/format.h>

#include "game/mission/MissionRules.h"
#include "game/player/FPSPlayer.h"
#include "game/player/InputControl.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/state/Constants.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/core/Time.h"
#include "platform/fps_kit.h"

namespace sniper {

WeaponBehavior* PlayerWeapons::weaponIn(std::int32_t slot) const
{
    // Null covers a slot out of range, an empty slot and an object without a WeaponBehavior, so
    // callers need one test only.
    if (slot < 0 || static_cast<std::size_t>(slot) >= weaponOrder.size()) {
        return nullptr;
    }
    const eng::GameObject* weapon = weaponOrder[static_cast<std::size_t>(slot)].get();
    return weapon ? weapon->getComponent<WeaponBehavior>() : nullptr;
}

WeaponBehavior* PlayerWeapons::current() const { return weaponIn(currentWeapon); }

void PlayerWeapons::onEnabled() { arm(); }

void PlayerWeapons::arm()
{
    Constants& state = Constants::of(*this);
    static constexpr const char* kCategory[] = {"pistol", "sniper", "Rifle"};
    const auto type = static_cast<int>(state.constSelectedGunType);
    if (type >= 0 && type < 3) {
        eng::Log::info(kCategory[type]);
    }
    // Computed wide: a stored number near the top of the range must not wrap.
    const std::int64_t slot = static_cast<std::int64_t>(state.constSelectedGunNumber) + 1;
    // The shop's gun 2 means slot 3. The clamp only makes the number fit the field; weaponIn
    // decides whether the slot exists.
    firstWeapon = static_cast<std::int32_t>(std::clamp<std::int64_t>(slot, INT32_MIN, INT32_MAX));
    WeaponBehavior* chosen = weaponIn(firstWeapon);
    if (!chosen) {
        reportFault(fmt::format("weaponOrder has no gun in slot {} for the shop's gun {} (it holds {} slots)", slot,
                                state.constSelectedGunNumber, weaponOrder.size()));
        return;
    }
    chosen->haveWeapon = true;
    // Without rules for the level the gun keeps the ammo it already has.
    if (const MissionRules* rules = MissionRules::of(state.level)) {
        chosen->ammo = rules->reserve;
    }
}

void PlayerWeapons::onStarted()
{
    // The whole set goes off first, so that at most one gun is active afterwards.
    for (const eng::ObjectRef& weapon : weaponOrder) {
        if (weapon) {
            weapon->setActive(false);
        }
    }
    WeaponBehavior* first = weaponIn(firstWeapon);
    if (first && first->haveWeapon) {
        eng::Log::info("hi  armed");
        currentWeapon = firstWeapon;
    } else {
        eng::Log::info("hi un armed");
        currentWeapon = 0;
        // Slot 0 needs no haveWeapon, but it must hold a gun, because the last line dereferences
        // it.
        if (!weaponIn(0)) {
            reportFault("weaponOrder has no gun in slot 0 to fall back on");
            return;
        }
    }
    weaponIn(currentWeapon)->gameObject().setActive(true);
}

void PlayerWeapons::selectWeapon(std::int32_t slot)
{
    if (!weaponIn(slot) || slot == currentWeapon || changing_) {
        return;
    }
    startRoutine("changeTo", changeTo(slot));
}

eng::Routine PlayerWeapons::changeTo(std::int32_t slot)
{
    changing_ = true;
    lowerGun(true);
    co_await eng::seconds(holsterTime);
    // Cleared before the slot is checked again, so that an emptied slot cannot leave gun changes
    // and zoom blocked.
    changing_ = false;
    WeaponBehavior* next = weaponIn(slot);
    if (!next) {
        lowerGun(false);
        co_return; // the slot emptied meanwhile
    }
    if (WeaponBehavior* held = weaponIn(currentWeapon)) {
        held->gameObject().setActive(false);
    }
    currentWeapon = slot;
    next->gameObject().setActive(true);
    // Starts the raise time. zoom keeps the gun lowered until drawn() is true, so lowerGun(false)
    // is not called on this path.
    next->draw();
    eng::Log::info("weapon change");
}

void PlayerWeapons::lowerGun(bool lowered)
{
    auto* in = gameObject().getComponentInParent<InputControl>();
    FPSPlayer* player = in ? in->FPSPlayerComponent.get() : nullptr;
    if (auto* sights = player ? player->getComponent<eng::IronSights>() : nullptr) {
        sights->setLowered(lowered);
    }
}

void PlayerWeapons::selectNextWeapon()
{
    const auto count = static_cast<std::int32_t>(weaponOrder.size());
    for (std::int32_t step = 1; step < count; ++step) {
        // With four slots and slot 2 in hand the order is 3, 0, 1. The gun in hand is not tried,
        // and an empty list skips the loop before the remainder is taken.
        const std::int32_t slot = (currentWeapon + step) % count;
        if (WeaponBehavior* w = weaponIn(slot); w && w->haveWeapon) {
            selectWeapon(slot);
            return;
        }
    }
}

void PlayerWeapons::onFrame()
{
    auto* in = gameObject().getComponentInParent<InputControl>();
    if (!in) {
        return;
    }
    // A turn of the wheel (or a press of gun change) changes gun once.
    const bool turned = in->mouseWheel != 0.0f;
    if (turned && !wheelWasTurned_ && time().timeScale > 0.0f) {
        selectNextWeapon();
    }
    // Recorded while paused too, so that an input held across the pause is not taken for a fresh
    // turn.
    wheelWasTurned_ = turned;
    zoom();
}

// The kit's zoom: while the zoom is held and the gun in hand may zoom.
void PlayerWeapons::zoom()
{
    auto* in = gameObject().getComponentInParent<InputControl>();
    FPSPlayer* player = in ? in->FPSPlayerComponent.get() : nullptr;
    if (!player) {
        return;
    }
    auto* sights = player->getComponent<eng::IronSights>();
    const WeaponBehavior* weapon = current();
    const bool on = in->zoomHold && weapon && weapon->zoomIsAllowed && weapon->drawn() && !weapon->reloading() &&
                    !player->isDead() && !changing_;
    player->zoomed = on;
    // During a change the lowered state belongs to changeTo; setting it here would raise the gun
    // halfway through.
    if (sights && !changing_) {
        // Down while the gun comes up, then at the hip or the eye.
        sights->setLowered(weapon && !weapon->drawn());
    }
    if (sights) {
        sights->setZoom(on, weapon ? weapon->zoomFOV : sights->normalFieldOfView());
    }
}

namespace {
const eng::Registration<PlayerWeapons> registration("PlayerWeapons", [](eng::TypeBuilder<PlayerWeapons>& t) {
    t.field("weaponOrder", &PlayerWeapons::weaponOrder)
        .field("firstWeapon", &PlayerWeapons::firstWeapon)
        .method("selectNextWeapon", &PlayerWeapons::selectNextWeapon);
});
} // namespace

} // namespace sniper
