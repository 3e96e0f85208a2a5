/*
 * Watches the way ahead with short rays and changes the travel speed by what they strike.
 * onStarted remembers the speed the character begins with; onFrame casts from the three origin
 * objects, and react sets the speed to 0 for an object tagged "Player" or to the remembered speed
 * for anything else. castFrom leaves its result in the shared member `hit`, which react reads.
 */
#include "game/targets/DetectPlayerAhead.h"

#include <fmt/format.h>

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/waypoint_kit.h"

namespace sniper {

namespace {
// Length of each ray in world units.
constexpr float kReach = 10.0f;
} // namespace

void DetectPlayerAhead::onStarted()
{
    agent_ = getComponent<eng::NavMeshAgent>();
    path_ = getComponent<eng::PathFollower>();
    if (agent_) {
        prevspeed = agent_->speed;
    } else if (path_) {
        prevspeed = path_->travelSpeed();
    }
}

bool DetectPlayerAhead::castFrom(const eng::ObjectRef& origin)
{
    const auto* world = engine().subsystem<eng::PhysicsWorld>();
    // An origin left unset counts as seeing nothing, so a character can do with fewer than three;
    // `hit` is then left unchanged.
    if (!origin || !world) {
        return false;
    }
    const eng::Transform& from = origin->transform();
    hit = world->raycast(from.position(), from.forward(), kReach);
    return hit.has_value();
}

void DetectPlayerAhead::onFrame()
{
    // Evaluation stops at the first ray that strikes, in the order center, left, right, so `hit`
    // holds that ray's result when react runs.
    if ((castFrom(center) || castFrom(left) || castFrom(right)) && !playerdetected) {
        react();
        return;
    }
    if (!playerdetected) {
        return;
    }
    playerdetected = false;
    eng::Log::info(fmt::format("speeeeed : {}", agent_ ? agent_->speed : (path_ ? path_->travelSpeed() : 0.0f)));
    setTravelSpeed(prevspeed);
}

void DetectPlayerAhead::react()
{
    // Reads `hit` without a check, so call this only after castFrom has returned true.
    const eng::GameObject& seen = hit->collider->gameObject();
    if (seen.compareTag("Player")) {
        playerdetected = true;
        setTravelSpeed(0.0f);
    } else {
        // Writes the starting speed again, replacing a speed that other code may have set since.
        setTravelSpeed(prevspeed);
    }
}

void DetectPlayerAhead::setTravelSpeed(float speed)
{
    if (path_) {
        path_->setSpeed(speed);
    } else if (agent_) {
        agent_->speed = speed;
    }
}

namespace {
const eng::Registration<DetectPlayerAhead> registration("DetectPlayerAhead",
                                                        [](eng::TypeBuilder<DetectPlayerAhead>& t) {
                                                            // The origins are objects named by the level data;
                                                            // each ray leaves along its object's own forward
                                                            // direction.
                                                            t.field("left", &DetectPlayerAhead::left)
                                                                .field("right", &DetectPlayerAhead::right)
                                                                .field("center", &DetectPlayerAhead::center);
                                                        });
} // namespace

} // namespace sniper
