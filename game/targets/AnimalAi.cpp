/*
 * Drives an animal on the physics step from its flags and its distance to the player. One that can
 * attack chases and bites; the others wander when the player is near and idle when he is not.
 * `distanceToPlayer` is read here but not computed, so it must be kept current from outside. The
 * movement itself is done by the animal_steps helpers.
 */
#include "game/targets/AnimalAi.h"

#include <fmt/format.h>

#include "game/targets/AnimalParts.h"
#include "game/targets/AnimalSteps.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/animation/Animation.h"

namespace sniper {

namespace {
constexpr float kWanderSpeed = 2.0f;
constexpr float kNearDistance = 20.0f;
constexpr float kBiteDamage = 3.0f;
} // namespace

void AnimalAi::onStarted()
{
    const AnimalParts parts = findAnimalParts(*this);
    anim = parts.anim;
    agent = parts.agent;
    player = parts.player;
    // Checked once at start, after `anim` has been found, since the check needs it.
    checkClips(*this, anim.get(), {&idleAnim, &runAnim, &attack2Anim});
}

// The limit is exclusive: 19.9 is near, 20 is not.
bool AnimalAi::playerNear() const { return distanceToPlayer < kNearDistance; }

void AnimalAi::onPhysicsStep()
{
    if (animalDie) {
        animal_steps::halt(agent.get());
    }
    // A living animal that has been hit gives chase at whatever distance, and whether or not it
    // can attack.
    if (wasHit && !animalDie) {
        animal_steps::chase(agent.get(), anim.get(), player.get(), runAnim);
    }
    // A dead animal takes the passive path as well, where each action is guarded by `animalDie`,
    // so it neither moves nor idles.
    if (!AttackAbleAnimal || animalDie) {
        passiveStep();
        return;
    }
    attackingStep();
}

void AnimalAi::passiveStep()
{
    if (playerNear()) {
        if (!animalDie) {
            animal_steps::wander(*this, anim.get(), runAnim, kWanderSpeed, hit);
        }
        return;
    }
    if (!animalDie) {
        animal_steps::play(anim.get(), idleAnim);
    }
}

void AnimalAi::attackingStep()
{
    eng::Log::info("hi");
    // Chasing stops at `minDistanceToPlayer`, where the branch below takes over; the two
    // conditions exclude each other, so one step cannot both chase and bite.
    if (playerNear() && distanceToPlayer > minDistanceToPlayer) {
        animal_steps::chase(agent.get(), anim.get(), player.get(), runAnim);
    }
    if (distanceToPlayer <= minDistanceToPlayer) {
        animal_steps::halt(agent.get());
        AnimalAttack();
    }
}

// Also registered as a method that can be called by name, which is why it tests `animalDie` itself
// although `onPhysicsStep` does not send a dead animal here.
void AnimalAi::AnimalAttack()
{
    const float now = animal_steps::gameTime(*this);
    eng::Log::info(fmt::format("{}", now));
    // The clip is asked for on every attempt; asking again while it plays
    // leaves it running rather than starting it over.
    if (anim && !attack2Anim.empty() && !anim->isPlaying(attack2Anim)) {
        anim->play(attack2Anim);
    }
    // The clip and the bite are separate: the clip may be started on an attempt that is still too
    // early to do damage.
    if (now > nextAttack && !animalDie) {
        nextAttack += attackRate;
        animal_steps::bite(*this, player.get(), kBiteDamage);
    }
}

namespace {
const eng::Registration<AnimalAi> registration("AnimalAi", [](eng::TypeBuilder<AnimalAi>& t) {
    // Scenes refer to fields by these strings, and `wasHit` goes under "hitted", so renaming a
    // member must leave its string alone.
    t.field("idleAnim", &AnimalAi::idleAnim)
        .field("runAnim", &AnimalAi::runAnim)
        .field("attack2Anim", &AnimalAi::attack2Anim)
        .field("distanceToPlayer", &AnimalAi::distanceToPlayer)
        .field("minDistanceToPlayer", &AnimalAi::minDistanceToPlayer)
        .field("AttackAbleAnimal", &AnimalAi::AttackAbleAnimal)
        .field("hitted", &AnimalAi::wasHit)
        .field("attackRate", &AnimalAi::attackRate)
        .field("nextAttack", &AnimalAi::nextAttack)
        .field("animalDie", &AnimalAi::animalDie)
        .method("AnimalAttack", &AnimalAi::AnimalAttack);
});
} // namespace

} // namespace sniper
