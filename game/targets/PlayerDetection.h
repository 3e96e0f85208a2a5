#pragma once

#include "platform/engine/scene/Component.h"

namespace eng {
class Collider;
} // namespace eng

namespace sniper {

class AnimalAiCollider;

// A trigger volume of an animal that tells its behaviour where the player is:
// near while the player stays inside, within reach as well when the volume
// is tagged "AttackingCollider". The animal is the AnimalAiCollider on the
// volume's object or its nearest ancestor.
class PlayerDetection : public eng::Component {
public:
    // Set when this volume has raised the alert; each volume alerts once in its life.
    bool once = false;

protected:
    void onStarted() override;
    void onTriggerStayed(eng::Collider& other) override;
    void onTriggerExited(eng::Collider& other) override;

private:
    AnimalAiCollider* animal() const;
    bool isAttackVolume() const;
};

} // namespace sniper
