#pragma once

#include <optional>

#include "platform/engine/scene/Component.h"
#include "platform/engine/physics/PhysicsQuery.h"

namespace eng {
class Collider;
class PhysicsWorld;
} // namespace eng

namespace sniper {

// On the player's vehicle: looks ahead along the vehicle's forward direction
// for a junction's stop line (a collider tagged "sigstop" on a signal post)
// and writes what the post shows to the debug log. A near ray (`distance1`)
// says whether crossing now would run a red light. It changes no game state.
class checkSignalForPlayer : public eng::Component {
public:
    // The last thing a ray hit.
    eng::RaycastHit hit;
    float distance = 0.0f;
    float distance1 = 0.0f;
    // The signal ahead has been reported by the far, resp. near, ray.
    bool detectSignal = false;
    bool detectSignal1 = false;

protected:
    void onFrame() override;

private:
    std::optional<eng::RaycastHit> look(const eng::PhysicsWorld& world, float length);
    void farRay(const eng::PhysicsWorld& world);
    void nearRay(const eng::PhysicsWorld& world);
    // The signal post a stop line belongs to; null, with a report, when it
    // has no parent with the three lamps.
    const eng::GameObject* postOf(const eng::Collider& stopLine) const;
    static bool lampLit(const eng::GameObject& post, int lamp);

    bool reportedNoPhysics_ = false;
};

} // namespace sniper
