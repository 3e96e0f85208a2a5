/*
 * Schedules the removal of its own object once, at start, so a later change to `waitTime` does not
 * move it.
 */
#include "game/player/waitAndDestroy.h"

#include "platform/engine/Registration.h"
#include "platform/engine/Scene.h"

namespace sniper {

namespace {

const eng::Registration<waitAndDestroy> registration("waitAndDestroy", [](eng::TypeBuilder<waitAndDestroy>& t) {
    t.field("waitTime", &waitAndDestroy::waitTime);
});

} // namespace

void waitAndDestroy::onStarted() { scene().destroy(gameObject(), waitTime); }

} // namespace sniper
