#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/scene/TemplateRef.h"
#include "platform/engine/scene/Transform.h"

namespace sniper {

// A kit character's life (the human targets): it takes hits, and its death
// asks the spawner for the next target, counts the kill, decides the mission
// when the last target falls, pays the player and sends "Die" to its object.
class CharacterDamage : public eng::Component {
public:
    float hitPoints = 100.0f;
    // `hitPoints` when the component was enabled.
    float initialHitPoints = 100.0f;
    // The character's kit AI; the human targets' behaviour fills it in.
    eng::ComponentRef<eng::Component> AIComponent;
    // Direction and origin of the last hit, kept for the ragdoll.
    eng::Vec3 attackDir2{0.0f};
    eng::Vec3 attackerPos2{0.0f};
    // What takes the character's place when it dies (its ragdoll); may be empty.
    eng::TemplateRef deadReplacement;

    // One hit. `attacker` may be null (an explosion, a damage zone).
    void ApplyDamage(float damage, eng::Vec3 attackDir, eng::Vec3 attackerPos, eng::Transform* attacker, bool isPlayer);
    // The kit's answer to "Die": the ragdoll in the character's place, the character gone.
    void Die();

    // Game time of the last hit, told to the AI.
    double lastAttackTime() const { return lastAttackTime_; }
    // The attacker the AI was told to turn on, once, when the character was badly hurt.
    eng::GameObject* provokedBy() const { return provokedBy_.get(); }

protected:
    void onEnabled() override;

private:
    void provoke(eng::Transform* attacker);
    void countKill();
    void payCoins();
    void fallAsRagdoll(eng::GameObject* body) const;

    double lastAttackTime_ = 0.0;
    eng::ObjectRef provokedBy_;
    bool provoked_ = false;
    bool dying_ = false;
};

} // namespace sniper
