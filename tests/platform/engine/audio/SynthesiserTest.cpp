/*
 * Tests the building blocks of synthesised sound, alone and combined. Noise, a low-pass filter, an
 * oscillator and envelopes are joined in a per-sample function that the synthesiser renders into a
 * clip, which is then checked for length, peak and silent ends. The other tests step each block by
 * hand and compare it with values worked out from its formula. The clip library is tested last,
 * for making a registered clip only when it is asked for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/audio/AudioClipLibrary.h"
#include "platform/engine/audio/Envelope.h"
#include "platform/engine/audio/LowPass.h"
#include "platform/engine/audio/Oscillator.h"
#include "platform/engine/audio/SynthNoise.h"
#include "platform/engine/audio/Synthesiser.h"

namespace {

using eng::Synthesiser;

float peakOf(const eng::AudioClip& clip)
{
    // Uses absolute values, so a clip whose largest swing is negative is measured correctly.
    float peak = 0.0f;
    for (float s : clip.samples()) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

// A filtered noise burst with a tone under it: every piece of the synthesiser at once.
eng::AudioClipRef thud(float level = 1.0f)
{
    // The generators keep state between samples. The mutable lambda holds copies of them, and with
    // a fixed seed each call to thud() starts from the same state.
    eng::SynthNoise noise(5);
    eng::LowPass body(800.0f);
    eng::Oscillator tone;
    return Synthesiser::render(
        "test.thud", 0.2f,
        [=](float t) mutable {
            const float env = eng::envelope::rise(t, 0.01f) * eng::envelope::decay(t, 0.05f);
            return (body(noise.next()) + tone.sine(eng::envelope::glide(t, 200.0f, 100.0f, 0.1f))) * env;
        },
        level);
}

TEST(SynthesiserTest, AClipPeaksBelowFullScaleAtItsLevelAndStartsAndEndsAtRest)
{
    for (const float level : {1.0f, 0.5f}) {
        SCOPED_TRACE(level);
        const eng::AudioClipRef clip = thud(level);
        EXPECT_EQ(clip->name(), "test.thud");
        EXPECT_EQ(clip->sampleRate(), Synthesiser::kSampleRate);
        EXPECT_EQ(clip->sampleCount(), static_cast<std::size_t>(0.2f * Synthesiser::kSampleRate));
        // The peak is brought to 0.85 times the level: 0.85 at full level, 0.425 at half.
        EXPECT_NEAR(peakOf(*clip), 0.85f * level, 1e-4f);
        EXPECT_FLOAT_EQ(clip->samples().front(), 0.0f);
        EXPECT_FLOAT_EQ(clip->samples().back(), 0.0f);
    }
}

TEST(SynthesiserTest, TheSameVoiceMakesTheSameClipAndSilenceStaysSilent)
{
    EXPECT_EQ(thud()->samples(), thud()->samples());
    // A silent voice has a peak of zero, so scaling it to a level must not divide by that peak; a
    // NaN sample would fail the comparison with zero.
    const eng::AudioClipRef quiet = Synthesiser::render("test.quiet", 0.1f, [](float) { return 0.0f; });
    EXPECT_TRUE(std::all_of(quiet->samples().begin(), quiet->samples().end(), [](float s) { return s == 0.0f; }));
}

TEST(SynthesiserTest, OscillatorsRunAtTheirPitchAndTheLowPassKeepsOnlyTheLows)
{
    // A quarter of a cycle of 441 Hz is 25 samples.
    eng::Oscillator sine, saw;
    float s = 0.0f, w = 0.0f;
    // 26 calls, because the first returns the value at phase 0. The last is at phase 0.25, where
    // the sine is at its top of 1 and the saw, rising from -1 to 1, is at 2 * 0.25 - 1 = -0.5.
    for (int i = 0; i <= 25; ++i) {
        s = sine.sine(441.0f);
        w = saw.saw(441.0f);
    }
    EXPECT_NEAR(s, 1.0f, 1e-4f);
    EXPECT_NEAR(w, -0.5f, 1e-4f);

    // A steady level passes; a tone far above the cut-off hardly does.
    eng::LowPass steady(200.0f), buzz(200.0f);
    eng::Oscillator high;
    float level = 0.0f, loudest = 0.0f;
    // A tenth of a second gives the steady input time to settle at its level. The loudest value of
    // the buzz is taken over the whole run, its start included.
    for (int i = 0; i < Synthesiser::kSampleRate / 10; ++i) {
        level = steady(1.0f);
        loudest = std::max(loudest, std::abs(buzz(high.sine(8000.0f))));
    }
    EXPECT_NEAR(level, 1.0f, 1e-3f);
    EXPECT_LT(loudest, 0.05f);
}

TEST(SynthesiserTest, EnvelopesHoldTheirEnds)
{
    using namespace eng::envelope;
    EXPECT_FLOAT_EQ(rise(0.0f, 0.1f), 0.0f);
    EXPECT_FLOAT_EQ(rise(0.5f, 0.1f), 1.0f);
    // After one time constant the decay has fallen to 1/e, about 0.37.
    EXPECT_NEAR(decay(0.1f, 0.1f), std::exp(-1.0f), 1e-6f);
    EXPECT_FLOAT_EQ(glide(0.0f, 400.0f, 100.0f, 1.0f), 400.0f);
    // The glide moves by equal ratios, not equal steps: halfway from 400 to 100 is 200, where a
    // straight line would give 250.
    EXPECT_FLOAT_EQ(glide(0.5f, 400.0f, 100.0f, 1.0f), 200.0f);
    // Past its duration the glide stays at the end value.
    EXPECT_FLOAT_EQ(glide(3.0f, 400.0f, 100.0f, 1.0f), 100.0f);
}

TEST(SynthesiserTest, NoiseIsTheSameForASeedAndDiffersBetweenSeeds)
{
    eng::SynthNoise a(9), b(9), c(10);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const float x = a.next();
        EXPECT_EQ(x, b.next());
        EXPECT_GE(x, -1.0f);
        EXPECT_LT(x, 1.0f);
        // Once a difference is found, || stops drawing from c; one differing value is enough.
        differs = differs || x != c.next();
    }
    EXPECT_TRUE(differs);
}

TEST(AudioClipLibraryTest, ARegisteredClipIsMadeOnceWhenFirstLookedUp)
{
    auto& library = eng::AudioClipLibrary::instance();
    int made = 0;
    // Registers a maker function instead of a finished clip; the counter shows when it is called.
    library.add("test.once", [&made] {
        ++made;
        return thud();
    });
    EXPECT_EQ(made, 0);
    const eng::AudioClipRef first = library.find("test.once");
    ASSERT_TRUE(first);
    // The second lookup returns the very same clip object, not an equal copy.
    EXPECT_EQ(library.find("test.once"), first);
    EXPECT_EQ(made, 1);
    const auto names = library.names();
    EXPECT_NE(std::find(names.begin(), names.end(), "test.once"), names.end());
    // Looking up an unknown name gives null.
    EXPECT_FALSE(library.find("test.never"));
}

TEST(AudioClip, RejectsANonPositiveSampleRate)
{
    EXPECT_THROW(eng::AudioClip("bad", {0.0f}, 0), std::invalid_argument);
}

} // namespace
