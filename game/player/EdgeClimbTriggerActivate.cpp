/*
 * Enables a second box collider, wired up through the registered field, when a collider enters
 * this object's trigger.
 */
#include "game/player/EdgeClimbTriggerActivate.h"

#include "platform/engine/scene/Registration.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Collider.h"

namespace sniper {

namespace {

const eng::Registration<EdgeClimbTriggerActivate> registration(
    "EdgeClimbTriggerActivate", [](eng::TypeBuilder<EdgeClimbTriggerActivate>& t) {
        t.field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate);
    });

} // namespace

void EdgeClimbTriggerActivate::onTriggerEntered(eng::Collider&)
{
    // Checked on every entry, since the reference may be empty and the call below goes through it.
    if (!triggerToActivate) {
        reportFault("triggerToActivate is not set, so no edge is armed");
        return;
    }
    triggerToActivate->setEnabled(true);
}

} // namespace sniper
