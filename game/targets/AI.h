#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/navigation/NavMeshAgent.h"

namespace sniper {

class CharacterDamage;
class NPCAttack;
class PlayerWeapons;
class WeaponBehavior;

// The kit's enemy behaviour for a human target: he heads for his goal (his
// car, his aircraft) or walks his patrol, notices the player when shot at or
// when he hears the player's gun near enough, and then stands and shoots at
// him in bursts, moving on between them. Every move step passes the game's
// move gate, `MoveTowards`.
class AI : public eng::Component {
public:
    // Set once the player has fired while no head shot was made; never cleared.
    bool follow = false;
    // The current attack is over (or none is under way).
    bool attackFinished = true;
    // What he attacks; the player once he has noticed him.
    eng::ObjectRef target;

    // Where he is going; without one he walks `patrol` round, or stands.
    eng::ObjectRef goal;
    std::vector<eng::ObjectRef> patrol;
    float walkSpeed = 1.6f;
    float runSpeed = 3.2f;
    // Goals and patrol points this near count as reached.
    float arriveDistance = 1.0f;
    // He hears the player's gun within this distance.
    float hearingRange = 160.0f;
    // He shoots at a target within this distance that he can see.
    float attackRange = 220.0f;
    float burstTime = 3.0f;
    float moveTime = 2.5f;
    // Height of his eyes and of the point of the player he aims at.
    float eyeHeight = 1.6f;
    float aimHeight = 0.2f;
    // Degrees per second he turns to face his target.
    float turnRate = 240.0f;

    // One move step towards `position`, through the game's gate.
    void MoveTowards(eng::Vec3 position);

    bool noticed() const { return noticed_; }

protected:
    void onStarted() override;
    void onFrame() override;

private:
    bool alive() const;
    void notice();
    void attackStep();
    void moveStep();
    bool canSee(const eng::GameObject& who) const;
    // True when the player's gun went off since the last frame.
    bool gunshotHeard();
    eng::Vec3 aimPoint() const;
    const eng::GameObject* nextStop();

    eng::ComponentRef<eng::Animator> anim_;
    eng::ComponentRef<eng::NavMeshAgent> agent_;
    eng::ComponentRef<CharacterDamage> damage_;
    eng::ComponentRef<NPCAttack> attack_;
    eng::ComponentRef<PlayerWeapons> weapons_;
    // Found once: a scene lookup by name every frame is a walk of the whole tree.
    eng::ObjectRef player_;
    eng::ComponentRef<WeaponBehavior> gun_;
    int rounds_ = 0;
    bool noticed_ = false;
    double phaseEnds_ = 0.0;
    std::size_t patrolIndex_ = 0;
};

} // namespace sniper
