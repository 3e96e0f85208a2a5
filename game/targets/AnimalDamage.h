#pragma once

#include <string>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/animation/Animation.h"

namespace eng {
class Animation;
} // namespace eng

namespace sniper {

// An animal's life and death: it takes the damage of the player's shots and,
// when the life is gone, plays the die clip, pays the kill reward into the
// stored coins, counts a target's kill (the last one completes the hunt),
// sounds the animal's death call and removes the body 3 s later.
class AnimalDamage : public eng::Component {
public:
    float animalLife = 0.0f;
    std::string dieAnim;
    std::int32_t animalKillReward = 0;
    // A mission target: its death counts towards the mission's kills.
    bool targetKilling = false;
    eng::ComponentRef<eng::Animation> anim;

    // One hit. The shot resolution leaves dead animals alone; a hit that
    // reaches a dead one anyway takes life but does not kill it again.
    void AnimalDamaged(float damageAmount);
    void AnimalDie();
    // An entry that level data may bind; only raises the completion event.
    void GameCompleted();
    bool dead() const { return died_; }

protected:
    void onStarted() override;

private:
    void payReward();
    void countKill();
    void soundDeathCall();

    bool died_ = false;
};

} // namespace sniper
