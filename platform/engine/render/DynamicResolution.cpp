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
    slowFor_ = slow ? slowFor_ + frameSeconds : 0.0f;
    atPaceFor_ = slow ? 0.0f : atPaceFor_ + frameSeconds;
    resting_ = std::max(0.0f, resting_ - frameSeconds);
    if (sinceRaise_ >= 0.0f && (sinceRaise_ += frameSeconds) >= kProbeHeld) {
        sinceRaise_ = -1.0f;
        probeWait_ = kFirstProbe; // the step up held: the device has room
    }
    if (slowFor_ >= kSlowFor && resting_ == 0.0f) {
        if (scale_ > kLowest + kEpsilon) {
            lower();
        } else if (average_ > slowAtCeiling_ * kGain) {
            giveUp();
        }
    } else if (atPaceFor_ >= probeWait_ && scale_ < ceiling_ - kEpsilon) {
        raise();
    }
    return scale_;
}

void DynamicResolution::sceneLoaded()
{
    warmUp_ = kWarmUpFrames;
    average_ = kFrameBudget;
    slowFor_ = 0.0f;
    atPaceFor_ = 0.0f;
}

void DynamicResolution::startOver(float ceiling)
{
    ceiling_ = ceiling;
    scale_ = ceiling;
    slowFor_ = 0.0f;
    atPaceFor_ = 0.0f;
    probeWait_ = kFirstProbe;
    sinceRaise_ = -1.0f;
    resting_ = 0.0f;
    restLength_ = kFirstRest;
}

void DynamicResolution::lower()
{
    if (scale_ >= ceiling_ - kEpsilon) {
        slowAtCeiling_ = average_;
    }
    if (sinceRaise_ >= 0.0f) {
        probeWait_ = std::min(probeWait_ * 2.0f, kLongestProbe); // that step up was too much
        sinceRaise_ = -1.0f;
    }
    scale_ = std::max(kLowest, scale_ - kStep);
    slowFor_ = 0.0f;
}

void DynamicResolution::raise()
{
    scale_ = std::min(ceiling_, scale_ + kStep);
    atPaceFor_ = 0.0f;
    sinceRaise_ = 0.0f;
}

// Half the pixels bought no time: they are not what holds the frame back.
void DynamicResolution::giveUp()
{
    scale_ = ceiling_;
    slowFor_ = 0.0f;
    atPaceFor_ = 0.0f;
    resting_ = restLength_;
    restLength_ = std::min(restLength_ * 2.0f, kLongestRest);
}

} // namespace eng
