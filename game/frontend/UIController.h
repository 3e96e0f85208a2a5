#pragma once

#include "platform/engine/scene/Component.h"

namespace sniper {

// The weapon shop's controls: each method raises one hub event.
class UIController : public eng::Component {
public:
    void NextGun();
    void PrevGun();
    void PistolsSelect();
    void SniperSelect();
    void RiflesSelect();
    void NextWeaponSelection();
    void buyClick();
    void Back();
};

} // namespace sniper
