#pragma once

namespace eng {
class GameObject;
class Image;
} // namespace eng

namespace sniper {

// What the reticle tells before a shot: red where the shot would land on a
// target, and dimmed while the gun is not ready, so a press that the fire
// rate would refuse is never a surprise. The crosshair shows both in its
// colour; the scope, whose reticle is part of its picture, shows a red centre
// dot on target and a bar that fills while the gun makes ready.
class AimCue {
public:
    // How faint the crosshair is while the gun is not ready.
    static constexpr float kNotReadyAlpha = 0.35f;

    // `scope` is the scope's picture while it is on show, else null.
    static void show(eng::Image* crosshair, eng::GameObject* scope, bool onTarget, float readiness);

private:
    static void showOnCrosshair(eng::Image& crosshair, bool onTarget, bool ready);
    static void showInScope(eng::GameObject& scope, bool onTarget, float readiness);
};

} // namespace sniper
