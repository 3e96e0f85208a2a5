#pragma once

namespace eng {

// Holds the frame to its budget on a device that cannot fill the whole view
// in time: after half a second of slow frames the 3D view is drawn a step
// smaller, down to half; after a while at pace it tries a step larger again,
// up to the player's own scale, and waits twice as long before the next try
// when that step was too much. A device whose frames are hardly quicker at half
// the pixels is slow for other reasons (its game work, a 30 Hz screen): the
// view goes back to the player's scale and stays there for a while, twice as
// long each time.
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
    static constexpr int kSlowFrames = 30;
    static constexpr int kWarmUpFrames = 30;
    static constexpr int kFirstProbe = 180;
    static constexpr int kLongestProbe = 1800;
    static constexpr int kProbeHeld = 600;
    static constexpr int kFirstRest = 1800;
    static constexpr int kLongestRest = 8 * kFirstRest;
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
    int slowFrames_ = 0;
    int paceFrames_ = 0;
    int probeWait_ = kFirstProbe;
    int sinceRaise_ = -1; // frames since the last step up; -1 when it has held
    int resting_ = 0;
    int restLength_ = kFirstRest;
    int warmUp_ = 0;
};

} // namespace eng
