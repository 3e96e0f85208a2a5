#pragma once

#include "platform/engine/Component.h"

namespace sniper {

// Turns a dying human target to face where the last hit came from, so the
// body that takes his place falls away from the shot. It answers "Die" and
// must come before the character's CharacterDamage on the object, whose
// answer puts the dead body in his place with his pose.
class DeathFall : public eng::Component {
public:
    void Die();
};

} // namespace sniper
