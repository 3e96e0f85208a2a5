#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/core/Subsystem.h"
#include "platform/engine/physics/PhysicsQuery.h"
#include "platform/engine/physics/Rigidbody.h"

namespace eng {

class Collider;
class Joint;
template <class Member, class System> class SubsystemMember;

// The simulation of the running scene: rigid bodies, colliders and trigger
// volumes, stepped by the engine every physics step. Queries see the world as
// the last step left it, plus colliders added since.
class PhysicsWorld : public Subsystem {
public:
    static constexpr float kGravity = -9.81f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The closest collider hit along the ray, within `maxDistance`.
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      LayerMask layerMask = kDefaultRaycastLayers,
                                      QueryTriggers triggers = QueryTriggers::Ignore) const;
    // Every collider touching or inside the sphere, each once.
    std::vector<Collider*> overlapSphere(const Vec3& center, float radius, LayerMask layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Ignore) const;

    void sceneLoaded(Scene& scene) override;
    void sceneUnloading(Scene& scene) override;
    void physicsStep(float dt) override;
    void afterPhysicsStep() override;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class SubsystemMember<Collider, PhysicsWorld>;
    friend class SubsystemMember<Rigidbody, PhysicsWorld>;
    friend class SubsystemMember<Joint, PhysicsWorld>;
    struct Impl;

    // A collider or body that never joined this world has nothing here to
    // take out, so leaving and forgetting pass it by.
    void join(Collider& collider);
    void leave(Collider& collider);
    void forget(Collider& collider);
    void join(Rigidbody& body);
    void leave(Rigidbody& body);
    void forget(Rigidbody& body);
    void join(Joint& joint);
    void leave(Joint& joint);
    void forget(Joint& joint);

    Vec3 bodyVelocity(const Rigidbody& body) const;
    void setBodyVelocity(Rigidbody& body, const Vec3& v);
    Vec3 bodyAngularVelocity(const Rigidbody& body) const;
    void setBodyAngularVelocity(Rigidbody& body, const Vec3& degreesPerSecond);
    void pushBody(Rigidbody& body, const Vec3& force, const Vec3* worldPoint, ForceMode mode);
    void explodeAt(Rigidbody& body, float force, const Vec3& position, float radius, float upwardsModifier,
                   ForceMode mode);
    void moveBody(Rigidbody& body, const Vec3* position, const Quat* rotation);
    bool bodySleeping(const Rigidbody& body) const;
    void setBodySleeping(Rigidbody& body, bool sleeping);

    std::unique_ptr<Impl> impl_;
};

} // namespace eng
