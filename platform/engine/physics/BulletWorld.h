#pragma once

// Private to the physics layer: only its .cpp files include this.

#include <btBulletDynamicsCommon.h>

#include "platform/engine/physics/PairDispatcher.h"
#include "platform/engine/physics/PairFilter.h"

namespace eng {

// The Bullet dynamics world and the parts it is made of, set up the way the
// game needs: our gravity, our pair rules and a pair order that does not
// change from run to run.
class BulletWorld {
public:
    BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& dynamics() { return world_; }
    const btDiscreteDynamicsWorld& dynamics() const { return world_; }
    PairDispatcher& dispatcher() { return dispatcher_; }

private:
    btDefaultCollisionConfiguration configuration_;
    PairDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    PairFilter pairFilter_;
};

} // namespace eng
