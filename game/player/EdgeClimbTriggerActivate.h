#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"

namespace eng {
class BoxCollider;
class Collider;
} // namespace eng

namespace sniper {

// Arms a climbing edge: anything entering this volume switches on
// `triggerToActivate`, which stays on.
class EdgeClimbTriggerActivate : public eng::Component {
public:
    eng::ComponentRef<eng::BoxCollider> triggerToActivate;

protected:
    void onTriggerEntered(eng::Collider& other) override;
};

} // namespace sniper
