#pragma once

namespace eng {

// The clocks of a running engine. Scaled time stands still at time scale 0;
// unscaled time always runs. During physics-step callbacks deltaTime reads as
// the fixed step, as the game's physics code expects.
struct Time {
    static constexpr float fixedDeltaTime = 0.02f;

    float deltaTime = 0.0f;          // scaled length of this frame (or the physics step)
    float unscaledDeltaTime = 0.0f;  // real length of this frame
    float smoothDeltaTime = 0.0f;    // scaled, smoothed over recent frames
    double time = 0.0;               // scaled seconds since the engine started
    double unscaledTime = 0.0;
    double timeSinceLevelLoad = 0.0; // scaled seconds since the current scene loaded
    float timeScale = 1.0f;
    long frameCount = 0;
};

} // namespace eng
