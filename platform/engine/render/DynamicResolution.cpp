#include "platform/engine/render/DynamicResolution.h"

#include <algorithm>

namespace eng {

namespace {
// Scales are tenths; a float sum of them is never exact.
constexpr float kEpsilon = 1e-4f;
} // namespace

float DynamicResolution::next(float frameSeconds, float ceiling)
{
    ceiling = std::clamp(ceiling, kLowest, 1.0f);
    if (ceiling != ceiling_) {
        startOver(ceiling); // the player chose another scale
    }
    if (!(frameSeconds > 0.0f) || frameSeconds > kLongFrame) {
        return scale_;
    }
    if (warmUp_ > 0) {
        --warmUp_;
        return scale_;
    }
    average_ += (frameSeconds - average_) * kSmoothing;
    const bool slow = average_ > kSlowFrame;
    slowFrames_ = slow ? slowFrames_ + 1 : 0;
    paceFrames_ = slow ? 0 : paceFrames_ + 1;
    resting_ = std::max(0, resting_ - 1);
    if (sinceRaise_ >= 0 && ++sinceRaise_ >= kProbeHeld) {
        sinceRaise_ = -1;
        probeWait_ = kFirstProbe; // the step up held: the device has room
    }
    if (slowFrames_ >= kSlowFrames && resting_ == 0) {
        if (scale_ > kLowest + kEpsilon) {
            lower();
        } else if (average_ > slowAtCeiling_ * kGain) {
            giveUp();
        }
    } else if (paceFrames_ >= probeWait_ && scale_ < ceiling_ - kEpsilon) {
        raise();
    }
    return scale_;
}

void DynamicResolution::sceneLoaded()
{
    warmUp_ = kWarmUpFrames;
    average_ = kFrameBudget;
    slowFrames_ = 0;
    paceFrames_ = 0;
}

void DynamicResolution::startOver(float ceiling)
{
    ceiling_ = ceiling;
    scale_ = ceiling;
    slowFrames_ = 0;
    paceFrames_ = 0;
    probeWait_ = kFirstProbe;
    sinceRaise_ = -1;
    resting_ = 0;
    restLength_ = kFirstRest;
}

void DynamicResolution::lower()
{
    if (scale_ >= ceiling_ - kEpsilon) {
        slowAtCeiling_ = average_;
    }
    if (sinceRaise_ >= 0) {
        probeWait_ = std::min(probeWait_ * 2, kLongestProbe); // that step up was too much
        sinceRaise_ = -1;
    }
    scale_ = std::max(kLowest, scale_ - kStep);
    slowFrames_ = 0;
}

void DynamicResolution::raise()
{
    scale_ = std::min(ceiling_, scale_ + kStep);
    paceFrames_ = 0;
    sinceRaise_ = 0;
}

// Half the pixels bought no time: they are not what holds the frame back.
void DynamicResolution::giveUp()
{
    scale_ = ceiling_;
    slowFrames_ = 0;
    paceFrames_ = 0;
    resting_ = restLength_;
    restLength_ = std::min(restLength_ * 2, kLongestRest);
}

} // namespace eng
