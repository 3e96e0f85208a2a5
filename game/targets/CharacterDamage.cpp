/*
 * Takes a character from hit to removal. ApplyDamage records the hit and, when life reaches zero,
 * updates the mission state, pays coins and sends "Die"; the Die method here then swaps the
 * character for its replacement body. The direction and origin saved by the last counted hit are
 * what the ragdoll falls by, so they are stored before the message goes out.
 */
#include "game/targets/CharacterDamage.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "game/state/Constants.h"
#include "game/state/EventManager.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/storage/Settings.h"
#include "platform/engine/core/Time.h"
#include "platform/fps_kit/Ragdoll.h"

namespace sniper {

namespace {

// A hit on a character below this share of its life turns it on its attacker.
constexpr float kProvokedShare = 0.65f;
// Coins a kill pays: 50 to 99.
constexpr int kMinKillCoins = 50;
constexpr int kMaxKillCoinsExclusive = 100;

std::int32_t addClamped(std::int32_t a, std::int32_t b)
{
    // Adds in 64 bits because the 32-bit sum could overflow: 2147483600 + 99 ends at 2147483647
    // instead of wrapping.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
}

} // namespace

// Runs on each enabling, so a character enabled again with 40 points left is measured against 40,
// and its provoked limit becomes 26.
void CharacterDamage::onEnabled() { initialHitPoints = hitPoints; }

void CharacterDamage::ApplyDamage(float damage, eng::Vec3 attackDir, eng::Vec3 attackerPos, eng::Transform* attacker,
                                  bool /*isPlayer*/)
{
    if (hitPoints <= 0.0f) {
        return; // already dead: a second bullet on the same body counts nothing
    }
    // Tests the life before this hit is taken off. From 100, a hit of 40 leaves 60 without
    // provoking; the next hit finds 60 below 65 and does.
    if (attacker && hitPoints < initialHitPoints * kProvokedShare) {
        provoke(attacker);
    }
    // DeathFall also reads this direction when it answers "Die", so it has to be set before the
    // message below.
    attackDir2 = attackDir;
    attackerPos2 = attackerPos;
    // Stopping at zero gives the dead a fixed value, which the check at the top relies on to
    // ignore further hits.
    hitPoints = std::max(0.0f, hitPoints - damage);
    lastAttackTime_ = time().time;
    if (hitPoints > 0.0f) {
        return;
    }
    Constants::of(*this).regenerateEnemy = true;
    countKill();
    payCoins();
    gameObject().sendMessage("Die");
}

void CharacterDamage::provoke(eng::Transform* attacker)
{
    if (provoked_) {
        return;
    }
    provoked_ = true;
    // The first attacker is kept; provoked_ turns later ones away.
    provokedBy_ = &attacker->gameObject();
}

void CharacterDamage::countKill()
{
    Constants& state = Constants::of(*this);
    ++state.killCounter;
    // Equality lets the mission be decided once, at the kill that reaches the total. With 1 head
    // shot required and 0 made, that kill fails the mission.
    if (state.killCounter != state.totalEnemies) {
        return;
    }
    eng::Log::info(fmt::format("head shot {} total is  {}", state.headShotCounter, state.requiredHeadShots));
    if (state.headShotCounter < state.requiredHeadShots) {
        EventManager::GameFailed.raise();
    } else {
        EventManager::GameCompleted.raise();
    }
}

void CharacterDamage::payCoins()
{
    Constants& state = Constants::of(*this);
    eng::Settings& settings = engine().settings();
    const int coins = eng::Random::range(kMinKillCoins, kMaxKillCoinsExclusive);
    settings.setInt(state.totalCoins, addClamped(settings.getInt(state.totalCoins), coins));
}

void CharacterDamage::Die()
{
    if (dying_) {
        return;
    }
    // Die is also a registered method, so this flag keeps a repeated call from placing a second
    // body.
    dying_ = true;
    if (!deadReplacement.empty()) {
        // Uses the transform as it is now, including the turn DeathFall gives it if that component
        // answered first.
        fallAsRagdoll(scene().instantiate(deadReplacement, transform().position(), transform().rotation()));
    }
    scene().destroy(gameObject());
}

// The dead body starts from the character's last pose and falls away from
// the hit that killed him.
void CharacterDamage::fallAsRagdoll(eng::GameObject* body) const
{
    auto* ragdoll = body ? body->getComponent<eng::Ragdoll>() : nullptr;
    if (!ragdoll) {
        return;
    }
    // The pose is copied before the fall starts, so the body begins as the character last stood.
    ragdoll->takePose(gameObject());
    ragdoll->fall(attackDir2, attackerPos2);
}

namespace {
const eng::Registration<CharacterDamage> registration("CharacterDamage", [](eng::TypeBuilder<CharacterDamage>& t) {
    t.field("hitPoints", &CharacterDamage::hitPoints)
        .field("deadReplacement", &CharacterDamage::deadReplacement)
        .method("Die", &CharacterDamage::Die);
});
} // namespace

} // namespace sniper
