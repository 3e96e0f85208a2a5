#pragma once

#include "platform/engine/core/Math.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"

namespace sniper {

class WeaponBehavior;

// Works a gun model's moving part (a rifle's bolt, a pistol's slide) by the
// weapon's readiness, so that a player at the hip sees when the next shot may
// go: the part runs back early in the wait and is home again exactly when a
// press would fire. An empty clip or a reload holds it open. A model with no
// weapon above it (the shop's guns on show) keeps the part at home.
class BoltCycle : public eng::Component {
public:
    // Where the part sits all the way back, from its home, in its parent's space.
    // The gun models point their muzzle along -x, so back is +x.
    eng::Vec3 travel{0.12f, 0.0f, 0.0f};
    // The readiness (0 just after a shot, 1 ready) by which the part is all the way back.
    float backBy = 0.15f;
    // The readiness from which it runs home, slowly first, home with a snap at 1.
    float forwardFrom = 0.6f;

protected:
    void onStarted() override;
    void onAfterFrame() override;

private:
    // How far back the part is at this readiness, 0 at home and 1 all the way back.
    float shareAt(float readiness) const;

    eng::ComponentRef<WeaponBehavior> weapon_;
    eng::Vec3 home_{0.0f};
};

} // namespace sniper
