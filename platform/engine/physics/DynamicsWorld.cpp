#include "platform/engine/physics/DynamicsWorld.h"

namespace eng {

void DynamicsWorld::performDiscreteCollisionDetection()
{
    btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
    triggers_.findOverlaps();
}

} // namespace eng
