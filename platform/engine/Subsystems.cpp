#include "platform/engine/Subsystems.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/render/Renderer.h"

namespace eng {

void installSubsystems(Engine& engine, const SubsystemOptions& options)
{
    // Each system adds itself here, in frame-hook order:
    // physics, navigation, animation, sound, interface, rendering.

    // Last: it draws what the interface pass put in the draw list.
    if (options.devices && options.window) {
        if (auto renderer = Renderer::create(engine, *options.window)) {
            engine.addSubsystem(std::move(renderer));
        } else {
            Log::error("No renderer: the window stays blank");
        }
    }
}

} // namespace eng
