#pragma once

// Private to the physics layer: only its .cpp files include this.

#include <btBulletDynamicsCommon.h>

#include "platform/engine/physics/TriggerVolumes.h"

namespace eng {

// Bullet's dynamics world, whose collision pass also finds what the trigger
// volumes overlap, from the same poses as the solid contacts.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void performDiscreteCollisionDetection() override;

    TriggerVolumes& triggers() { return triggers_; }
    const TriggerVolumes& triggers() const { return triggers_; }

private:
    TriggerVolumes triggers_{*this};
};

} // namespace eng
