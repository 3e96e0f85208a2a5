#include "platform/engine/Subsystems.h"

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace eng {

void installSubsystems(Engine& engine, const SubsystemOptions& /*options*/)
{
    // Each system adds itself here, in frame-hook order:
    // physics, navigation, animation, sound, interface, rendering.
    engine.addSubsystem(std::make_unique<PhysicsWorld>());
}

} // namespace eng
