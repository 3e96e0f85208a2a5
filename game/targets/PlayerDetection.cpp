#include "game/targets/PlayerDetection.h"

#include "game/state/EventManager.h"
#include "game/targets/AnimalAiCollider.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/physics/Collider.h"

namespace sniper {

namespace {
bool isPlayer(const eng::Collider& c) { return c.gameObject().compareTag("Player"); }
} // namespace

void PlayerDetection::onStarted()
{
    if (!animal()) {
        reportFault("the detection volume belongs to no AnimalAiCollider (none on it or above it)");
    }
}

// Looked up on every contact rather than kept: the behaviour may be removed
// before its volumes are.
AnimalAiCollider* PlayerDetection::animal() const { return gameObject().getComponentInParent<AnimalAiCollider>(); }

bool PlayerDetection::isAttackVolume() const { return gameObject().compareTag("AttackingCollider"); }

void PlayerDetection::onTriggerStayed(eng::Collider& other)
{
    // Herds keep their neighbours inside each other's volumes: those pairs
    // stay for good, so the cheap tag test comes first.
    if (!isPlayer(other)) {
        return;
    }
    AnimalAiCollider* owner = animal();
    if (!owner) {
        return;
    }
    owner->follow = true;
    if (!once) {
        once = true;
        EventManager::AlertMessageShow.raise();
    }
    if (isAttackVolume()) {
        eng::Log::info("in attack  ");
        owner->attack = true;
    }
}

void PlayerDetection::onTriggerExited(eng::Collider& other)
{
    if (!isPlayer(other)) {
        return;
    }
    AnimalAiCollider* owner = animal();
    if (!owner) {
        return;
    }
    // Leaving the inner volume clears `follow` too, until the outer volume's
    // next stay sets it again.
    owner->follow = false;
    if (isAttackVolume()) {
        owner->attack = false;
    }
}

namespace {
const eng::Registration<PlayerDetection> registration("PlayerDetection", [](eng::TypeBuilder<PlayerDetection>& t) {
    t.field("once", &PlayerDetection::once);
});
} // namespace

} // namespace sniper
