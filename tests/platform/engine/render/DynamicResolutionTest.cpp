#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/engine/render/DynamicResolution.h"

namespace {

using eng::DynamicResolution;

constexpr float kPace = DynamicResolution::kFrameBudget;

// A device whose frame takes `cost(scale)` seconds at the scale it was drawn
// at, run for `seconds` of frames; gives the share of them that were slow.
struct Device {
    explicit Device(std::function<float(float)> c, float top = 1.0f) : cost(std::move(c)), ceiling(top), scale(top) {}

    std::function<float(float)> cost;
    float ceiling;
    DynamicResolution resolution;
    float scale;

    float run(float seconds)
    {
        int frames = 0, slow = 0;
        for (float t = 0.0f; t < seconds; ++frames) {
            // A frame that fits waits for the next 60th, as the window's pacer does.
            const float length = std::max(kPace, cost(scale));
            slow += length > DynamicResolution::kSlowFrame;
            scale = resolution.next(length, ceiling);
            t += length;
        }
        return static_cast<float>(slow) / static_cast<float>(frames);
    }
};

TEST(DynamicResolutionTest, AFrameThatKeepsItsPaceDrawsAtThePlayersScale)
{
    for (const float ceiling : {1.0f, 0.8f, 0.5f}) {
        Device device{[](float) { return kPace; }, ceiling};
        device.run(60.0f);
        EXPECT_FLOAT_EQ(device.scale, ceiling);
    }
}

// Filling pixels costs most of this device's frame: a smaller view holds
// the pace, and the scale settles where it does, trying higher now and then.
TEST(DynamicResolutionTest, AFrameBoundByItsPixelsSettlesAtAScaleThatHoldsThePace)
{
    Device device{[](float s) { return 0.004f + 0.026f * s * s; }};
    device.run(20.0f);
    EXPECT_LE(device.scale, 0.75f);
    EXPECT_GE(device.scale, 0.5f);
    EXPECT_LT(device.run(60.0f), 0.05f) << "slow frames once settled";
}

// The frame is slow whatever the scale (its game work, a 30 Hz screen):
// half the pixels buy nothing, so the view goes back to the player's scale.
TEST(DynamicResolutionTest, AFrameThatNoScaleSpeedsUpKeepsThePlayersScale)
{
    Device device{[](float) { return 2.0f * kPace; }, 0.9f};
    device.run(7.0f);
    EXPECT_FLOAT_EQ(device.scale, 0.9f);
    float lowest = 1.0f;
    for (int second = 0; second < 25; ++second) {
        device.run(1.0f);
        lowest = std::min(lowest, device.scale);
    }
    EXPECT_FLOAT_EQ(lowest, 0.9f) << "it rests before trying again";
}

TEST(DynamicResolutionTest, ADeviceThatRecoversGetsThePlayersScaleBack)
{
    bool busy = true;
    Device device{[&busy](float s) { return busy ? 0.004f + 0.03f * s * s : kPace; }};
    device.run(5.0f);
    ASSERT_LT(device.scale, 0.8f);
    busy = false;
    device.run(30.0f);
    EXPECT_FLOAT_EQ(device.scale, 1.0f);
}

// The first frames after a load compile shaders and paint pictures: however
// slow, they neither lower the view nor count as the cost of its pixels.
TEST(DynamicResolutionTest, TheFramesAfterALoadArePassedOver)
{
    bool loading = true;
    Device device{[&loading](float) { return loading ? 0.2f : 0.021f; }};
    device.resolution.sceneLoaded();
    device.run(0.2f * 29.0f);
    EXPECT_FLOAT_EQ(device.scale, 1.0f);
    loading = false;
    device.run(10.0f);
    EXPECT_FLOAT_EQ(device.scale, 1.0f) << "21 ms frames, hardly quicker at half the pixels";
}

TEST(DynamicResolutionTest, LoadsArePassedOverAndANewPlayerScaleTakesEffectAtOnce)
{
    DynamicResolution resolution;
    for (int i = 0; i < 100; ++i) {
        EXPECT_FLOAT_EQ(resolution.next(2.0f, 1.0f), 1.0f) << "a load's long frame";
    }
    EXPECT_FLOAT_EQ(resolution.next(kPace, 0.7f), 0.7f);
    EXPECT_FLOAT_EQ(resolution.next(kPace, 3.0f), 1.0f) << "no higher than the whole view";
    EXPECT_FLOAT_EQ(resolution.next(kPace, 0.1f), DynamicResolution::kLowest);
}

} // namespace
