#include <gtest/gtest.h>

#include <chrono>

#include "app/FramePacer.h"

namespace {

using app::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr float kSixtieth = 0.016667f;
const Clock::time_point kStart{milliseconds(1000)};

float seconds(Clock::duration d) { return std::chrono::duration<float>(d).count(); }

TEST(FramePacerTest, WithoutVsyncFramesWaitForTheirSixtiethAndLastExactlyThat)
{
    FramePacer pacer(kStart, false);
    pacer.frameLength(kStart);
    // A frame of 2 ms waits out the rest of its 60th.
    EXPECT_EQ(pacer.wakeAfter(kStart + milliseconds(2), false), kStart + FramePacer::kFrame);
    // The sleep wakes 0.4 ms late: the game still moves on by one 60th.
    const Clock::time_point woke = kStart + FramePacer::kFrame + microseconds(400);
    EXPECT_FLOAT_EQ(pacer.frameLength(woke), kSixtieth);
    // The next deadline is two 60ths from the start, not a 60th after the late wake-up.
    EXPECT_EQ(pacer.wakeAfter(woke + milliseconds(1), true), kStart + 2 * FramePacer::kFrame);
}

TEST(FramePacerTest, AFrameRunningPastItsSixtiethGoesOnAtOnceWithinTheSchedule)
{
    FramePacer pacer(kStart, false);
    pacer.frameLength(kStart);
    // A drawn frame of 25 ms: no sleep, and the schedule holds.
    const Clock::time_point end = kStart + milliseconds(25);
    EXPECT_EQ(pacer.wakeAfter(end, true), end);
    EXPECT_FLOAT_EQ(pacer.frameLength(end), kSixtieth);
    // A still frame after it waits for the deadline two 60ths from the start.
    EXPECT_EQ(pacer.wakeAfter(end + microseconds(100), false), kStart + 2 * FramePacer::kFrame);
}

TEST(FramePacerTest, AFrameFarBehindLastsItsRealLengthAndIsNotMadeUpWithABurst)
{
    FramePacer pacer(kStart, false);
    pacer.frameLength(kStart);
    const Clock::time_point end = kStart + milliseconds(100);
    EXPECT_EQ(pacer.wakeAfter(end, true), end);
    EXPECT_FLOAT_EQ(pacer.frameLength(end), seconds(milliseconds(100)));
    // The schedule starts again from there: the next frame waits for its 60th.
    EXPECT_EQ(pacer.wakeAfter(end + milliseconds(1), false), end + FramePacer::kFrame);
    EXPECT_FLOAT_EQ(pacer.frameLength(end + FramePacer::kFrame), kSixtieth);
}

TEST(FramePacerTest, FramesSlowerThanTheSixtiethAddUpToTheRealTimeWithinAFrame)
{
    FramePacer pacer(kStart, false);
    pacer.frameLength(kStart);
    Clock::time_point now = kStart;
    float total = 0.0f;
    for (int i = 0; i < 12; ++i) {
        now += milliseconds(25); // every frame takes 25 ms to draw
        now = pacer.wakeAfter(now, true);
        const float length = pacer.frameLength(now);
        EXPECT_GT(length, 0.0f);
        total += length;
    }
    EXPECT_GT(total, 0.2f); // the frames fell behind their 60ths: real time, not 12 sixtieths
    EXPECT_NEAR(total, seconds(now - kStart), kSixtieth);
}

TEST(FramePacerTest, WithVsyncADrawnFrameHasWaitedButAStillOneSleeps)
{
    FramePacer pacer(kStart, true);
    pacer.frameLength(kStart);
    // The swap waited for a 144 Hz display: no sleep, and the frame lasts what it did.
    const Clock::time_point swapped = kStart + microseconds(6944);
    EXPECT_EQ(pacer.wakeAfter(swapped, true), swapped);
    EXPECT_FLOAT_EQ(pacer.frameLength(swapped), seconds(microseconds(6944)));
    // A frame not drawn has no swap to wait in: it waits for its 60th.
    EXPECT_EQ(pacer.wakeAfter(swapped + milliseconds(1), false), swapped + FramePacer::kFrame);
}

} // namespace
