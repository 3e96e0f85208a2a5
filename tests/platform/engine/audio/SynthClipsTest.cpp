/*
 * Checks the built-in synthesised clips as a set: each listed name must lead to a library clip of
 * sensible length and loudness that begins and ends near silence. It also checks that making a
 * clip twice gives identical samples, and that a clip refuses a bad sample rate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/engine.h"

namespace {

float peakOf(const eng::AudioClip& clip)
{
    float peak = 0.0f;
    for (float s : clip.samples()) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

TEST(SynthClips, EveryClipIsShortAudibleUnclippedAndInTheLibrary)
{
    const auto names = eng::SynthClips::names();
    // These names must be present, but others may be too; the loop below checks whatever the list
    // returns.
    for (const char* wanted : {"click", "shot", "impact", "footstep", "pickup", "deathCry", "explosion", "roar",
                               "snarl", "growl", "howl", "bark", "grunt", "bleat"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
    }
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        const eng::AudioClipRef clip = eng::AudioClipLibrary::instance().find(name);
        // Fatal, because the checks below dereference the clip.
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->length(), 0.01f);
        EXPECT_LT(clip->length(), 3.0f);
        EXPECT_TRUE(std::all_of(clip->samples().begin(), clip->samples().end(),
                                [](float s) { return std::isfinite(s); }));
        const float peak = peakOf(*clip);
        EXPECT_GT(peak, 0.3f);
        EXPECT_LT(peak, 0.9f);
        // Starting and ending at rest, so no clip clicks in or out.
        EXPECT_LT(std::abs(clip->samples().front()), 1e-3f);
        EXPECT_LT(std::abs(clip->samples().back()), 1e-3f);
    }
}

TEST(SynthClips, AreTheSameOnEveryRun)
{
    const auto a = eng::SynthClips::make("explosion");
    const auto b = eng::SynthClips::make("explosion");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->samples(), b->samples());
    // An unknown name gives a null clip instead of throwing.
    EXPECT_FALSE(eng::SynthClips::make("no such sound"));
}

TEST(AudioClip, RejectsANonPositiveSampleRate)
{
    // Zero is the boundary: the smallest rate that must be refused.
    EXPECT_THROW(eng::AudioClip("bad", {0.0f}, 0), std::invalid_argument);
}

} // namespace
