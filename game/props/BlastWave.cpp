/*
 * Gathers the colliders in a sphere through the physics world, pushes their rigid bodies and
 * places template copies. The functions are static and keep nothing between calls; the owner
 * passed in gives access to the engine and the scene and reports faults in its own name. A caller
 * that does more to each collider than push it uses reach and push itself instead of pushAll.
 */
#include "game/props/BlastWave.h"

#include <fmt/format.h>

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsQuery.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"

namespace sniper {

std::vector<eng::Collider*> BlastWave::reach(const eng::Component& owner, const eng::Vec3& centre, float radius)
{
    const auto* physics = owner.engine().subsystem<eng::PhysicsWorld>();
    if (!physics) {
        owner.reportFault("the scene has no physics, so the blast reaches nothing");
        return {};
    }
    return physics->overlapSphere(centre, radius, eng::kAllLayers, eng::QueryTriggers::Collide);
}

void BlastWave::push(eng::Collider& collider, float power, const eng::Vec3& centre, float radius)
{
    // Looks on the collider's own object only, so a collider on a child object without a body
    // moves nothing.
    if (auto* body = collider.gameObject().getComponent<eng::Rigidbody>()) {
        body->addExplosionForce(power, centre, radius, kUpwardsModifier);
    }
}

void BlastWave::spawn(const eng::Component& owner, const eng::TemplateRef& tmpl, const char* field,
                      const eng::Vec3& position, const eng::Quat& rotation)
{
    if (tmpl.empty()) {
        owner.reportFault(fmt::format("{} names no template, so nothing is left behind", field));
        return;
    }
    owner.scene().instantiate(tmpl, position, rotation);
}

void BlastWave::pushAll(const eng::Component& owner, float power, const eng::Vec3& centre, float radius)
{
    for (eng::Collider* hit : reach(owner, centre, radius)) {
        push(*hit, power, centre, radius);
    }
}

} // namespace sniper
