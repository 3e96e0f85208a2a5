#include "game/targets/DeathFall.h"

#include "game/targets/CharacterDamage.h"
#include "platform/engine/Math.h"
#include "platform/engine/Registration.h"

namespace sniper {

void DeathFall::Die()
{
    const auto* damage = getComponent<CharacterDamage>();
    if (!damage) {
        return;
    }
    eng::Vec3 from = -damage->attackDir2;
    from.y = 0.0f;
    if (glm::length(from) < 1e-4f) {
        return; // no direction known (a hit without one): he falls as he stands
    }
    transform().setRotation(eng::lookRotation(glm::normalize(from)));
}

namespace {
const eng::Registration<DeathFall> registration("DeathFall", [](eng::TypeBuilder<DeathFall>& t) {
    t.method("Die", &DeathFall::Die);
});
} // namespace

} // namespace sniper
