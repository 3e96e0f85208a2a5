#pragma once

#include <optional>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "platform/engine/physics/PhysicsQuery.h"
#include "platform/waypoint_kit.h"


namespace sniper {

// Halts a path-following character while the player stands in front of it,
// by three short rays from `left`, `center` and `right` along their forward
// directions. A frame that begins with the player detected restores the
// speed, so the character is halted on every second frame.
class DetectPlayerAhead : public eng::Component {
public:
    std::optional<eng::RaycastHit> hit;
    eng::ObjectRef left;
    eng::ObjectRef right;
    eng::ObjectRef center;
    // The travel speed of the character's navigation agent when the component starts.
    float prevspeed = 0.0f;
    bool playerdetected = false;

protected:
    void onStarted() override;
    void onFrame() override;

private:
    bool castFrom(const eng::ObjectRef& origin);
    void react();
    void setTravelSpeed(float speed);

    eng::ComponentRef<eng::NavMeshAgent> agent_;
    eng::ComponentRef<eng::PathFollower> path_;
};

} // namespace sniper
