#pragma once

// Private to the physics layer: only its .cpp files include this.

#include <btBulletDynamicsCommon.h>

#include "platform/engine/physics/detail/TriggerVolumes.h"

namespace eng {

// Bullet's dynamics world, whose collision pass also keeps the broadphase's
// tree of still objects well shaped and finds what the trigger volumes
// overlap, from the same poses as the solid contacts.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void performDiscreteCollisionDetection() override;

    TriggerVolumes& triggers() { return triggers_; }
    const TriggerVolumes& triggers() const { return triggers_; }

private:
    // Bullet moves objects that stay still into its fixed tree one insertion
    // at a time; a level's worth arriving together, in the order they were
    // built, makes a tree as deep as a list, which every box query would walk.
    void reshapeFixedTree();

    TriggerVolumes triggers_{*this};
    int fixedLeavesShaped_ = 0; // the fixed tree's size when it was last rebuilt
    int fixedLeavesSeen_ = 0;   // and at the last step
    int fixedChurn_ = 0;        // leaves come and gone since the rebuild
};

} // namespace eng
