/*
 * Makes the calls listed in onOpen when the component starts; the list comes from scene data
 * through the registered field, so what is called can change without touching this code.
 */
#include "game/frontend/ScreenOpenCalls.h"

#include "platform/engine/scene/Registration.h"

namespace sniper {

void ScreenOpenCalls::onStarted() { eng::invokeAll(onOpen); }

namespace {
const eng::Registration<ScreenOpenCalls> registration("ScreenOpenCalls", [](eng::TypeBuilder<ScreenOpenCalls>& t) {
    t.field("onOpen", &ScreenOpenCalls::onOpen);
});
} // namespace

} // namespace sniper
