#include "platform/engine/Subsystems.h"

#include "platform/engine/Engine.h"

namespace eng {

void installSubsystems(Engine& /*engine*/, const SubsystemOptions& /*options*/)
{
    // Each system adds itself here, in frame-hook order:
    // physics, navigation, animation, sound, interface, rendering.
}

} // namespace eng
