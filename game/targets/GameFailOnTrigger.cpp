#include "game/targets/GameFailOnTrigger.h"

#include "game/state/Constants.h"
#include "game/state/EventManager.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/physics/Collider.h"

namespace sniper {

// The result events are heard here too, so the volume knows of a result at
// once, whether or not a screen has recorded it yet.
void GameFailOnTrigger::onEnabled()
{
    EventManager::GameCompleted.subscribe<&GameFailOnTrigger::resultKnown>(this);
    EventManager::GameFailed.subscribe<&GameFailOnTrigger::resultKnown>(this);
}

void GameFailOnTrigger::onDisabled()
{
    EventManager::GameCompleted.unsubscribe<&GameFailOnTrigger::resultKnown>(this);
    EventManager::GameFailed.unsubscribe<&GameFailOnTrigger::resultKnown>(this);
}

void GameFailOnTrigger::onTriggerEntered(eng::Collider& other)
{
    Constants& state = Constants::of(*this);
    if (!other.gameObject().compareTag("Flesh")) {
        return;
    }
    if (decided_ || state.GameCompleted || state.GameFailed) {
        return;
    }
    EventManager::GameFailed.raise();
}

namespace {
const eng::Registration<GameFailOnTrigger> registration("GameFailOnTrigger",
                                                        [](eng::TypeBuilder<GameFailOnTrigger>&) {});
} // namespace

} // namespace sniper
