#pragma once

// Private to the physics layer: only its .cpp files include this.

#include <memory>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/physics/PhysicsQuery.h"

namespace eng {

struct BodyRecord;
struct ColliderRecord;
class TriggerVolumes;

// Makes the Bullet objects that records stand for and puts them into the
// world or takes them out: an object of its own for a collider outside a
// body (a trigger's joins the trigger volumes instead), one rigid body with a
// compound of its parts for a rigidbody.
class BulletObjects {
public:
    BulletObjects(btDiscreteDynamicsWorld& world, TriggerVolumes& triggers) : world_(world), triggers_(triggers) {}

    void makeObject(ColliderRecord& r);
    // Retags a collider's own object after its body changed.
    void setObjectFlags(ColliderRecord& r);
    // Moves a collider's own object to the layer its record now holds.
    void setObjectLayer(ColliderRecord& r);
    // Puts a collider's own object where game code moved it.
    void moveObject(ColliderRecord& r, const btTransform& pose);
    void removeObject(ColliderRecord& r);

    // Builds the body afresh from its parts and its rigidbody's settings.
    void rebuildBody(BodyRecord& b);
    // The body waits outside the world until it is rebuilt.
    void takeOut(BodyRecord& b);

private:
    static std::unique_ptr<btCompoundShape> assembleParts(BodyRecord& b, const btTransform& pose);
    static LayerMask layersOf(const BodyRecord& b);
    static void setMass(BodyRecord& b, std::unique_ptr<btCompoundShape> compound);
    static void setResponse(BodyRecord& b);
    static void setMotion(BodyRecord& b);
    static void tag(BodyRecord& b);

    btDiscreteDynamicsWorld& world_;
    TriggerVolumes& triggers_;
};

} // namespace eng
