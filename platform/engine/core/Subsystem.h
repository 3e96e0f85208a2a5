#pragma once

namespace eng {

class Scene;

// A part of the engine that hooks into the frame: physics, navigation, sound,
// rendering. The engine calls the hooks at fixed points of its frame order.
class Subsystem {
public:
    virtual ~Subsystem() = default;

    virtual void sceneLoaded(Scene&) {}
    virtual void sceneUnloading(Scene&) {}
    // First in the frame: gather input.
    virtual void beginFrame() {}
    // The rest of the input step, once the clocks have advanced and the new
    // components have started: hand the frame's pointers to what they touch,
    // so that everything after reads what they did.
    virtual void routeInput(Scene&) {}
    // One physics step of `dt` seconds of scaled time, after the components' physics-step callbacks.
    virtual void physicsStep(float /*dt*/) {}
    // After each physics step: deliver what the step gathered (contacts).
    virtual void afterPhysicsStep() {}
    // After the per-frame work, before the interface pass (animation, navigation, sound).
    virtual void lateFrame(float /*dt*/) {}
    virtual void render(Scene&) {}
};

} // namespace eng
