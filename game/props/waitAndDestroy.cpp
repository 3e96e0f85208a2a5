/*
 * Passes `waitTime` to the scene's delayed destroy once, at start, so the component keeps no timer
 * of its own and needs no frame step.
 */
#include "game/props/waitAndDestroy.h"

#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Scene.h"

namespace sniper {

namespace {

const eng::Registration<waitAndDestroy> registration("waitAndDestroy", [](eng::TypeBuilder<waitAndDestroy>& t) {
    t.field("waitTime", &waitAndDestroy::waitTime);
});

} // namespace

void waitAndDestroy::onStarted() { scene().destroy(gameObject(), waitTime); }

} // namespace sniper
