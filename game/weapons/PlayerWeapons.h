#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/core/Routine.h"

namespace sniper {

class WeaponBehavior;

// The player's weapon set: the guns by slot, the one in hand, changes of gun
// by the gun-change input (with the gun put down and brought up again), and
// the kit's zoom for the gun in hand. When the set is enabled it arms the
// player with the gun chosen in the shop, with the mission's reserve.
class PlayerWeapons : public eng::Component {
public:
    std::vector<eng::ObjectRef> weaponOrder;
    std::int32_t firstWeapon = 0;
    // The slot in hand.
    std::int32_t currentWeapon = 0;
    // Seconds the gun in hand takes to go down before the next comes up.
    float holsterTime = 0.25f;

    WeaponBehavior* current() const;
    // The next carried gun after the one in hand.
    void selectNextWeapon();
    // Puts the gun in hand away and brings up the one in `slot`.
    void selectWeapon(std::int32_t slot);
    bool changing() const { return changing_; }

protected:
    void onEnabled() override;
    void onStarted() override;
    void onFrame() override;

private:
    void arm();
    WeaponBehavior* weaponIn(std::int32_t slot) const;
    void zoom();
    eng::Routine changeTo(std::int32_t slot);
    void lowerGun(bool lowered);

    bool wheelWasTurned_ = false;
    bool changing_ = false;
};

} // namespace sniper
