/*
 * Decides an animal's behaviour anew in each physics step from flags that other components set;
 * AnimalDamage, for one, writes wasHit and animalDie. onStarted finds the parts and blanks
 * unusable clip names, then onPhysicsStep hands over to passiveStep or attackingStep, which move
 * and animate through the animal_steps helpers. The bite timing (once, attackRate, nextAttack)
 * carries over from step to step.
 */
#include "game/targets/AnimalAiCollider.h"

#include <fmt/format.h>

#include "game/targets/AnimalParts.h"
#include "game/targets/AnimalSteps.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Registration.h"

namespace sniper {

namespace {
constexpr float kWanderSpeed = 4.0f;
constexpr float kRepeatAttackRate = 3.0f;
} // namespace

void AnimalAiCollider::onStarted()
{
    const AnimalParts parts = findAnimalParts(*this);
    anim = parts.anim;
    agent = parts.agent;
    player = parts.player;
    // Must follow the lookup of anim; it blanks bad names in this component's own fields, and
    // play() then skips them.
    checkClips(*this, anim.get(), {&idleAnim, &runAnim, &attack2Anim});
}

void AnimalAiCollider::onPhysicsStep()
{
    if (animalDie) {
        animal_steps::halt(agent.get());
    }
    // A wounded animal runs at the player whether or not it attacks.
    if (wasHit && !animalDie && !attack) {
        eng::Log::debug("run animation 1");
        animal_steps::chase(agent.get(), anim.get(), player.get(), runAnim);
    }
    // Death is tested here as well, so a dead animal never reaches attackingStep.
    if (!AttackAbleAnimal || animalDie) {
        passiveStep();
        return;
    }
    attackingStep();
}

void AnimalAiCollider::passiveStep()
{
    if (follow) {
        if (!animalDie) {
            animal_steps::wander(*this, anim.get(), runAnim, kWanderSpeed, hit);
        }
        return;
    }
    // The die clip of a dead animal plays on until the body is removed.
    if (!animalDie) {
        animal_steps::play(anim.get(), idleAnim);
    }
}

void AnimalAiCollider::attackingStep()
{
    // With the player away the animal keeps its last clip and destination.
    if (!follow) {
        return;
    }
    if (!attack) {
        eng::Log::debug("run animation 2");
        animal_steps::chase(agent.get(), anim.get(), player.get(), runAnim);
        return;
    }
    eng::Log::debug("attack animation");
    // Without the stop the agent would keep heading for the last destination chase() gave it while
    // the animal bites.
    animal_steps::halt(agent.get());
    AnimalAttack();
}

void AnimalAiCollider::AnimalAttack()
{
    const float now = animal_steps::gameTime(*this);
    if (!once) {
        once = true;
        // With nextAttack at its default of 3, a first attempt at 10 s bites and moves nextAttack
        // to 3 + 10 = 13, and later bites add 3 each. A first attempt at 2 s does not bite; the
        // next attempt sets the rate to 3, and the first bite comes just after 3 s.
        attackRate = now;
    } else {
        attackRate = kRepeatAttackRate;
    }
    eng::Log::info(fmt::format("{}", now));
    if (now > nextAttack && !animalDie) {
        animal_steps::play(anim.get(), attack2Anim);
        nextAttack += attackRate;
        animal_steps::bite(*this, player.get(), damagePower);
    }
}

namespace {
// wasHit is registered as "hitted", so data has to use that name.
const eng::Registration<AnimalAiCollider> registration("AnimalAiCollider",
                                                       [](eng::TypeBuilder<AnimalAiCollider>& t) {
    t.field("once", &AnimalAiCollider::once)
        .field("damagePower", &AnimalAiCollider::damagePower)
        .field("idleAnim", &AnimalAiCollider::idleAnim)
        .field("runAnim", &AnimalAiCollider::runAnim)
        .field("attack2Anim", &AnimalAiCollider::attack2Anim)
        .field("AttackAbleAnimal", &AnimalAiCollider::AttackAbleAnimal)
        .field("hitted", &AnimalAiCollider::wasHit)
        .field("attackRate", &AnimalAiCollider::attackRate)
        .field("nextAttack", &AnimalAiCollider::nextAttack)
        .field("animalDie", &AnimalAiCollider::animalDie)
        .field("follow", &AnimalAiCollider::follow)
        .field("attack", &AnimalAiCollider::attack)
        .method("AnimalAttack", &AnimalAiCollider::AnimalAttack);
});
} // namespace

} // namespace sniper
