#include "platform/engine/core/Subsystems.h"

#include <memory>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/animation/AnimationSystem.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/effects/Decals.h"
#include "platform/engine/effects/Particles.h"
#include "platform/engine/navigation/Navigation.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/ui/UiSystem.h"

namespace eng {

void installSubsystems(Engine& engine, const SubsystemOptions& options)
{
    // In frame-hook order: physics, navigation, animation, sound, interface, rendering.
    engine.addSubsystem(std::make_unique<PhysicsWorld>());
    // Agents move before the clips are sampled, so a clip that animates a
    // walking object's children sees where the object now stands.
    engine.addSubsystem(std::make_unique<Navigation>(NavMeshBuildSettings{}, engine.cacheDir()));
    engine.addSubsystem(std::make_unique<AnimationSystem>());
    engine.addSubsystem(std::make_unique<Particles>());
    engine.addSubsystem(std::make_unique<Decals>());
    AudioOptions audio;
    audio.output = options.devices ? AudioOutput::Device : AudioOutput::Silent;
    engine.addSubsystem(std::make_unique<AudioSystem>(engine, audio));
    engine.addSubsystem(std::make_unique<UiSystem>(engine));
    // Last: it draws what the interface pass put in the draw list.
    if (options.devices && options.surface) {
        if (auto renderer = Renderer::create(engine, *options.surface)) {
            engine.addSubsystem(std::move(renderer));
        } else {
            Log::error("No renderer: the window stays blank");
        }
    }
}

} // namespace eng
