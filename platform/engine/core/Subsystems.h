#pragma once

namespace eng {

class RenderSurface;
class Engine;

struct SubsystemOptions {
    // Open a window, a GL context and a sound device; false for headless runs and tests.
    bool devices = false;
    // What the renderer draws into (with devices): the open window; it must outlive the engine.
    RenderSurface* surface = nullptr;
};

// Adds the engine's standard systems (physics, navigation, animation, sound,
// interface, rendering) in the order their frame hooks must run.
void installSubsystems(Engine& engine, const SubsystemOptions& options);

} // namespace eng
