#include "platform/engine/Subsystems.h"

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/animation/AnimationSystem.h"
#include "platform/engine/navigation/Navigation.h"

namespace eng {

void installSubsystems(Engine& engine, const SubsystemOptions& /*options*/)
{
    // Each system adds itself here, in frame-hook order:
    // physics, navigation, animation, sound, interface, rendering.
    // Agents move before the clips are sampled, so a clip that animates a
    // walking object's children sees where the object now stands.
    engine.addSubsystem(std::make_unique<Navigation>());
    engine.addSubsystem(std::make_unique<AnimationSystem>());
}

} // namespace eng
