/*
 * Turns hits into an animal's death and settles what the death brings. AnimalDamaged lowers the
 * life and, at zero or below, calls AnimalDie, which gets past its guard once and then flags the
 * AI, plays the clip, pays, counts, sounds the call and schedules the removal. Coins go through
 * the stored settings, while the kill count lives in the shared Constants.
 */
#include "game/targets/AnimalDamage.h"

#include <fmt/format.h>

#include "game/state/Constants.h"
#include "game/state/EventManager.h"
#include "game/state/Saturating.h"
#include "game/targets/AnimalAiCollider.h"
#include "game/targets/AnimalParts.h"
#include "game/targets/SoundManager.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/storage/Settings.h"
#include "platform/engine/animation/Animation.h"

namespace sniper {

namespace {
constexpr float kBodyRemovalDelay = 3.0f;
} // namespace

void AnimalDamage::onStarted()
{
    anim = getComponent<eng::Animation>();
    if (!anim) {
        reportFault("the animal has no Animation; it dies without its clip");
    }
    // Blanks dieAnim if the clip cannot be played, which is why AnimalDie tests the name for being
    // empty.
    checkClips(*this, anim.get(), {&dieAnim});
}

void AnimalDamage::AnimalDamaged(float damageAmount)
{
    animalLife -= damageAmount;
    if (auto* ai = getComponent<AnimalAiCollider>()) {
        ai->wasHit = true;
    } else {
        reportFault("the animal has no AnimalAiCollider to mark as hit");
    }
    // Life may go below zero: with 50 left, two hits of 30 give 20 and then -10, and the second
    // one kills.
    if (animalLife <= 0.0f) {
        AnimalDie();
    }
}

void AnimalDamage::AnimalDie()
{
    // Death is final: a second death would pay and count the kill again.
    if (died_) {
        return;
    }
    // Set before the event and the payment below, so a call that comes back in here during them
    // stops at the guard.
    died_ = true;
    if (auto* ai = getComponent<AnimalAiCollider>()) {
        // Once this is set the AI's physics step plays no more idle, run or bite clips, which
        // would otherwise replace the die clip.
        ai->animalDie = true;
    } else {
        reportFault("the animal has no AnimalAiCollider to mark as dead");
    }
    if (anim && !dieAnim.empty()) {
        anim->play(dieAnim);
    }
    payReward();
    countKill();
    soundDeathCall();
    // The object stays in the scene during the delay, so hits can still reach it; died_ keeps them
    // from paying again.
    scene().destroy(gameObject(), kBodyRemovalDelay);
}

void AnimalDamage::payReward()
{
    Constants& state = Constants::of(*this);
    eng::Settings& settings = engine().settings();
    const std::int32_t before = settings.getInt(state.totalCoins);
    eng::Log::info(fmt::format("{}", before));
    settings.setInt(state.totalCoins, addClamped(before, animalKillReward));
    eng::Log::info(fmt::format("{}", settings.getInt(state.totalCoins)));
}

void AnimalDamage::countKill()
{
    Constants& state = Constants::of(*this);
    if (!targetKilling) {
        return;
    }
    // CharacterDamage raises this same counter, so animal and human kills add up towards one
    // totalEnemies. With a total of 3, the third kill raises the event whichever kind it is.
    ++state.killCounter;
    // Equality: once past the target, later kills complete nothing.
    if (state.killCounter == state.totalEnemies) {
        EventManager::GameCompleted.raise();
    }
}

void AnimalDamage::soundDeathCall()
{
    eng::GameObject* holder = scene().find("SoundManager");
    SoundManager* sounds = holder ? holder->getComponent<SoundManager>() : nullptr;
    if (!sounds) {
        reportFault("there is no object 'SoundManager' with a SoundManager for the death call");
        return;
    }
    // The object's name is what the sound manager is given to go by, so renaming an animal in the
    // scene can change its call.
    sounds->PlayAnimalSound(gameObject().name());
}

void AnimalDamage::GameCompleted() { EventManager::GameCompleted.raise(); }

namespace {
const eng::Registration<AnimalDamage> registration("AnimalDamage", [](eng::TypeBuilder<AnimalDamage>& t) {
    t.field("animalLife", &AnimalDamage::animalLife)
        .field("dieAnim", &AnimalDamage::dieAnim)
        .field("animalKillReward", &AnimalDamage::animalKillReward)
        .field("targetKilling", &AnimalDamage::targetKilling)
        .method("AnimalDamaged", &AnimalDamage::AnimalDamaged)
        .method("AnimalDie", &AnimalDamage::AnimalDie)
        .method("GameCompleted", &AnimalDamage::GameCompleted);
});
} // namespace

} // namespace sniper
