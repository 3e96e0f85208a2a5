#include "game/player/raycasttest.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace sniper {

namespace {
constexpr float kLength = 20.0f;
}

void raycasttest::onFrame()
{
    const auto* world = engine().subsystem<eng::PhysicsWorld>();
    if (!world) {
        return;
    }
    // The editor's green debug ray has no counterpart here: only the log line remains.
    if (const auto hit = world->raycast(transform().position(), transform().forward(), kLength)) {
        eng::Log::info(hit->collider->gameObject().name());
    }
}

namespace {
const eng::Registration<raycasttest> registration("raycasttest", [](eng::TypeBuilder<raycasttest>&) {});
} // namespace

} // namespace sniper
