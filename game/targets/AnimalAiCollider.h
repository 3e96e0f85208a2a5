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

// A wild animal's behaviour, decided afresh in every physics step: idle,
// wandering, chasing, biting or dead. Its detection volumes (PlayerDetection)
// tell it whether the player is near (`follow`) and within reach (`attack`);
// its AnimalDamage marks it hit and dead.
class AnimalAiCollider : public eng::Component {
public:
    eng::ComponentRef<eng::Animation> anim;
    // Set on the first bite attempt, which times the first bite differently.
    bool once = false;
    float damagePower = 0.0f;
    std::string idleAnim;
    std::string runAnim;
    std::string attack2Anim;
    // False: the animal never attacks, it only wanders when the player is near.
    bool AttackAbleAnimal = false;
    // Shot at least once; never cleared, so it keeps running at the player.
    bool wasHit = false;
    eng::ObjectRef player;
    eng::ComponentRef<eng::NavMeshAgent> agent;
    float attackRate = 3.0f;
    // Game time after which the next bite may land. It grows from its own
    // value, so after a pause in the attack bites come in a burst until it
    // has caught up with the clock.
    float nextAttack = 3.0f;
    bool animalDie = false;
    std::optional<eng::RaycastHit> hit;
    bool follow = false;
    bool attack = false;

    void AnimalAttack();

protected:
    void onStarted() override;
    void onPhysicsStep() override;

private:
    // The step of a passive or dead animal.
    void passiveStep();
    void attackingStep();
};

} // namespace sniper
