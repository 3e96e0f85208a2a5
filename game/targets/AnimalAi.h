#pragma once

#include <optional>
#include <string>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "platform/engine/physics/PhysicsQuery.h"

namespace eng {
class Animation;
class NavMeshAgent;
} // namespace eng

namespace sniper {

// The older form of the animal behaviour, deciding by a distance to the
// player instead of detection volumes. Nothing in the game keeps
// `distanceToPlayer`, `wasHit` or `animalDie` up to date: the level data sets them.
class AnimalAi : public eng::Component {
public:
    eng::ComponentRef<eng::Animation> anim;
    std::string idleAnim;
    std::string runAnim;
    std::string attack2Anim;
    float distanceToPlayer = 0.0f;
    // At this distance or nearer the animal bites.
    float minDistanceToPlayer = 2.0f;
    bool AttackAbleAnimal = false;
    bool wasHit = false;
    eng::ObjectRef player;
    eng::ComponentRef<eng::NavMeshAgent> agent;
    float attackRate = 3.0f;
    float nextAttack = 0.0f;
    bool animalDie = false;
    std::optional<eng::RaycastHit> hit;

    void AnimalAttack();

protected:
    void onStarted() override;
    void onPhysicsStep() override;

private:
    bool playerNear() const;
    void passiveStep();
    void attackingStep();
};

} // namespace sniper
