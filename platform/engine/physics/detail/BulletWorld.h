#pragma once

// Private to the physics layer: only its .cpp files include this.

#include <btBulletDynamicsCommon.h>

#include "platform/engine/physics/detail/DynamicsWorld.h"
#include "platform/engine/physics/detail/IndexedBroadphase.h"
#include "platform/engine/physics/detail/PairFilter.h"

namespace eng {

// The Bullet dynamics world and the parts it is made of, set up the way the
// game needs: our gravity, our pair rules and a pair order that does not
// change from run to run.
class BulletWorld {
public:
    BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    DynamicsWorld& dynamics() { return world_; }
    const DynamicsWorld& dynamics() const { return world_; }
    btCollisionDispatcher& dispatcher() { return dispatcher_; }
    TriggerVolumes& triggers() { return world_.triggers(); }

private:
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    IndexedBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    DynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    PairFilter pairFilter_;
};

} // namespace eng
