#pragma once

namespace eng {

// Holds the frame to its budget on a device that cannot fill the whole view
// in time: after half a second of slow frames the 3D view is drawn a step
// smaller, down to half; after a while at pace it tries a step larger again,
// up to the player's own scale, and waits twice as long before the next try
// when that step was too much. A device whose frames are hardly quicker at half
// the pixels is slow for other reasons (its game work, a 30 Hz screen): the
// view goes back to the player's scale and stays there for a while, twice as
// long each time. Its waits are in seconds, not frames, so a very slow device
// comes down as quickly as a nearly fast one.
//
// Fed the real length of every frame, it is as deterministic as its input: a
// run on a fixed frame delta is never slow and keeps the player's scale.
class DynamicResolution {
public:
    static constexpr float kFrameBudget = 1.0f / 60.0f;
    // An average frame longer than this is slow: a 60th, with room for jitter.
    static constexpr float kSlowFrame = 1.1f * kFrameBudget;
    static constexpr float kLowest = 0.5f;
    static constexpr float kStep = 0.1f;

    // The scale to draw at after a frame of `frameSeconds`, at most `ceiling`
    // (the player's render scale). A frame over a quarter of a second (a
    // load, a pause) says nothing of the drawing and is passed over.
    float next(float frameSeconds, float ceiling);
    float scale() const { return scale_; }
    // A scene has loaded: its first frames (shaders compiled, pictures
    // painted) say nothing of the drawing, so they are passed over and the
    // average starts afresh. The scale is kept.
    void sceneLoaded();

private:
    static constexpr float kLongFrame = 0.25f;
    static constexpr float kSmoothing = 0.1f;
    static constexpr int kWarmUpFrames = 30;
    static constexpr float kSlowFor = 0.5f;
    static constexpr float kFirstProbe = 3.0f;
    static constexpr float kLongestProbe = 30.0f;
    static constexpr float kProbeHeld = 10.0f;
    static constexpr float kFirstRest = 30.0f;
    static constexpr float kLongestRest = 8.0f * kFirstRest;
    // Still slow at the floor, the view must be this much quicker than at the
    // top to stay there: half the pixels for a few frames a second is a poor trade.
    static constexpr float kGain = 0.7f;

    void startOver(float ceiling);
    void lower();
    void raise();
    void giveUp();

    float ceiling_ = 1.0f;
    float scale_ = 1.0f;
    float average_ = kFrameBudget;
    float slowAtCeiling_ = 0.0f; // the average when the last descent began
    float slowFor_ = 0.0f;       // seconds of slow frames in a row
    float atPaceFor_ = 0.0f;     // and of frames at pace
    float probeWait_ = kFirstProbe;
    float sinceRaise_ = -1.0f; // seconds since the last step up; below 0 once it has held
    float resting_ = 0.0f;
    float restLength_ = kFirstRest;
    int warmUp_ = 0;
};

} // namespace eng
