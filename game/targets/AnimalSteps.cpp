#include "game/targets/AnimalSteps.h"

#include <fmt/format.h>

#include "game/player/FPSPlayer.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace sniper::animal_steps {

namespace {
// The wander ray starts this far above the animal's feet, over low ground clutter.
constexpr float kEyeHeight = 1.0f;
constexpr float kLookAhead = 1000.0f;
constexpr float kChaseSpeed = 2.0f;
// Degrees added to the yaw of the turn in each step that an obstacle is ahead.
constexpr float kTurnStep = 2.0f;
} // namespace

void play(eng::Animation* anim, const std::string& clip)
{
    if (anim && !clip.empty()) {
        anim->play(clip);
    }
}

void chase(eng::NavMeshAgent* agent, eng::Animation* anim, const eng::GameObject* player,
           const std::string& runAnim)
{
    if (agent) {
        agent->resume();
        if (player) {
            agent->setDestination(player->transform().position());
        }
        agent->speed = kChaseSpeed;
    }
    play(anim, runAnim);
}

void wander(eng::Component& animal, eng::Animation* anim, const std::string& runAnim, float speed,
            std::optional<eng::RaycastHit>& hit)
{
    play(anim, runAnim);
    eng::Transform& body = animal.transform();
    if (const auto* physics = animal.engine().subsystem<eng::PhysicsWorld>()) {
        hit = physics->raycast(body.position() + eng::kUp * kEyeHeight, body.forward(), kLookAhead);
        if (hit && hit->collider && hit->collider->gameObject().compareTag("NoHitMark")) {
            eng::Log::info("no hit mark");
            // The quaternion's own x, y and z serve as the angles: for an
            // upright animal this is a turn of 1 to 3 degrees about its up axis.
            const eng::Quat q = body.rotation();
            body.rotate(eng::Vec3(q.x, q.y + kTurnStep, q.z), eng::Space::Self);
        }
    }
    body.translate(eng::kForward * (speed * animal.time().deltaTime), eng::Space::Self);
}

void halt(eng::NavMeshAgent* agent)
{
    if (agent) {
        agent->stop();
    }
}

float gameTime(const eng::Component& c) { return static_cast<float>(c.time().time); }

void bite(eng::Component& animal, eng::GameObject* player, float damage)
{
    if (!player) {
        return;
    }
    animal.transform().lookAt(player->transform().position());
    if (auto* health = player->getComponent<FPSPlayer>()) {
        health->ApplyDamage(damage);
    } else {
        animal.reportFault(fmt::format("'{}' has no FPSPlayer to bite", player->path()));
    }
}

} // namespace sniper::animal_steps
