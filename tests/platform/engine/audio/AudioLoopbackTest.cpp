/*
 * Plays clips through the engine's audio system and measures the samples that come out, or checks
 * the behaviour when no sound can be heard. The loopback tests advance the engine one frame and
 * then render that frame's share of samples, so engine time and sound time stay in step. The
 * fixture sums these samples per side to compare loudness. The device tests build their own
 * engines and look at the log and at whether sources still count as playing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/engine.h"
#include "platform/engine/core/Subsystems.h"
#include "tests/platform/engine/audio/AudioTestClips.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::TestEngine;

constexpr int kRate = 48000;
// 48000 / 60 = 800 samples per side for one engine frame.
constexpr int kFrameSamples = kRate / 60;

// Sums of absolute sample values, so the two halves of a wave do not cancel out. They grow with
// the number of frames rendered, so compare runs of equal length or use a matching threshold.
struct Loudness {
    double left = 0.0;
    double right = 0.0;
    double total() const { return left + right; }
};

// Renders through OpenAL's loopback device, so what OpenAL makes of the
// voices can be heard in memory, exactly and the same on every run.
class AudioLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clip is registered before the scene that names it is loaded.
        testing_support::addHumClip("test.hum");
        eng::AudioOptions options;
        options.output = eng::AudioOutput::Loopback;
        options.loopbackRate = kRate;
        // The engine takes ownership; the fixture keeps a plain pointer fetched back from it.
        t.engine().addSubsystem(std::make_unique<eng::AudioSystem>(t.engine(), options));
        audio = t.engine().subsystem<eng::AudioSystem>();
        // Skipping in SetUp also keeps the test body from running, which would otherwise use a
        // null speaker.
        if (!audio->rendering()) {
            GTEST_SKIP() << "this OpenAL has no loopback device";
        }
        // The hum loops so that it cannot run out during a measurement, and waits for play() so
        // that silence can be measured first.
        t.load({{"objects",
                 {{{"name", "Ears"}, {"components", {{{"type", "AudioListener"}}}}},
                  {{"name", "Speaker"},
                   {"components",
                    {{{"type", "AudioSource"}, {"clip", "test.hum"}, {"loop", true}, {"playOnAwake", false}}}}}}}});
        speaker = t.object("Speaker").getComponent<eng::AudioSource>();
    }

    // Runs `frames` engine frames, rendering each one's sound as it goes.
    Loudness run(int frames)
    {
        Loudness sum;
        for (int i = 0; i < frames; ++i) {
            // The frame goes first, so that changes made by the test reach the voices before their
            // sound is rendered.
            t.frames(1);
            const auto out = audio->renderLoopback(kFrameSamples);
            // Samples alternate left and right. Testing s + 1 keeps the pair within bounds, even
            // for an empty result.
            for (std::size_t s = 0; s + 1 < out.size(); s += 2) {
                sum.left += std::abs(out[s]);
                sum.right += std::abs(out[s + 1]);
            }
        }
        return sum;
    }

    TestEngine t;
    eng::AudioSystem* audio = nullptr;
    eng::AudioSource* speaker = nullptr;
};

TEST_F(AudioLoopbackTest, PlayingClipIsHeardAndMutedOrPausedIsSilent)
{
    EXPECT_DOUBLE_EQ(run(5).total(), 0.0);
    speaker->play();
    // Rendered and dropped, so that the start of the sound is not part of the measurement.
    run(10);
    EXPECT_GT(run(10).total(), 100.0);

    speaker->mute = true;
    // The frame right after a change may still carry the end of the old sound. It is dropped, and
    // the next five must be exactly zero.
    run(1);
    EXPECT_DOUBLE_EQ(run(5).total(), 0.0);
    speaker->mute = false;

    t.object("Ears").getComponent<eng::AudioListener>()->setEnabled(false);
    run(1);
    EXPECT_DOUBLE_EQ(run(5).total(), 0.0);
    // Each cause of silence is undone before the next is tried, so that every zero has a single
    // cause.
    t.object("Ears").getComponent<eng::AudioListener>()->setEnabled(true);

    audio->setPaused(true);
    run(1);
    EXPECT_DOUBLE_EQ(run(5).total(), 0.0);
    audio->setPaused(false);
    // Half as many frames as in the first measurement, so half the threshold.
    EXPECT_GT(run(5).total(), 50.0);
}

TEST_F(AudioLoopbackTest, PositionalSoundIsLouderOnItsSide)
{
    // Makes the sound depend on its position; the listener is at the origin with +x on its right.
    speaker->spatialBlend = 1.0f;
    t.object("Speaker").transform().setPosition(eng::Vec3(3.0f, 0.0f, 0.0f));
    speaker->play();
    run(10);
    const Loudness right = run(10);
    EXPECT_GT(right.right, 2.0 * right.left);

    t.object("Speaker").transform().setPosition(eng::Vec3(-3.0f, 0.0f, 0.0f));
    run(1);
    const Loudness left = run(10);
    EXPECT_GT(left.left, 2.0 * left.right);
}

// Everything a fresh engine renders of one bang heard from the right.
std::vector<float> renderBang()
{
    // Called twice by one test. Each call builds its own engine and audio system, so the second
    // run does not continue the first.
    testing_support::addBangClip("test.bang");
    TestEngine t;
    eng::AudioOptions options;
    options.output = eng::AudioOutput::Loopback;
    options.loopbackRate = kRate;
    t.engine().addSubsystem(std::make_unique<eng::AudioSystem>(t.engine(), options));
    auto* audio = t.engine().subsystem<eng::AudioSystem>();
    t.load({{"objects",
             {{{"name", "Ears"}, {"components", {{{"type", "AudioListener"}}}}},
              {{"name", "S"},
               {"position", {2, 0, 1}},
               {"components", {{{"type", "AudioSource"}, {"clip", "test.bang"}, {"spatialBlend", 1}}}}}}}});
    std::vector<float> all;
    for (int i = 0; i < 30; ++i) {
        t.frames(1);
        const auto out = audio->renderLoopback(kFrameSamples);
        all.insert(all.end(), out.begin(), out.end());
    }
    return all;
}

// Uses the fixture for its SetUp, which skips the test where loopback is not available; the sound
// itself comes from the engines in renderBang.
TEST_F(AudioLoopbackTest, RenderingIsRepeatable)
{
    const auto first = renderBang();
    // 30 * 800 * 2 = 48000 values. Without this check two empty results would compare equal and
    // pass.
    EXPECT_EQ(first.size(), static_cast<std::size_t>(30 * kFrameSamples * 2));
    // Compared value by value with no tolerance.
    EXPECT_EQ(first, renderBang());
}

TEST(AudioDevice, NoDeviceMeansOneInfoLineAndSilentPlay)
{
    // Set up before the audio system, because the message is logged while that is being added.
    eng::LogCapture log;
    TestEngine t;
    eng::AudioOptions options;
    options.output = eng::AudioOutput::Device;
    options.deviceName = "There Is No Such Sound Card";
    t.engine().addSubsystem(std::make_unique<eng::AudioSystem>(t.engine(), options));
    auto* audio = t.engine().subsystem<eng::AudioSystem>();
    EXPECT_FALSE(audio->rendering());
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"No sound device could be opened; the game runs without sound."}));

    // The 0.03 s tone ends within the 0.1 s run below although nothing is rendered, so game code
    // waiting for a sound to finish does not hang.
    testing_support::addToneClip("test.blip", 0.03f);
    t.load({{"objects",
             {{{"name", "Ears"}, {"components", {{{"type", "AudioListener"}}}}},
              {{"name", "S"}, {"components", {{{"type", "AudioSource"}, {"clip", "test.blip"}}}}}}}});
    EXPECT_TRUE(t.object("S").getComponent<eng::AudioSource>()->isPlaying());
    t.runFor(0.1f);
    EXPECT_FALSE(t.object("S").getComponent<eng::AudioSource>()->isPlaying());
    // Still the one line from the start: playing without a device adds no more.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(AudioDevice, NullDriverOpensASilentDevice)
{
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    // The null test comes first, as a std::string must not be built from a null pointer.
    if (!drivers || std::string(drivers) != "null") {
        GTEST_SKIP() << "needs ALSOFT_DRIVERS=null";
    }
    testing_support::addBangClip("test.bang");
    TestEngine t;
    eng::SubsystemOptions options;
    // Takes the path through installSubsystems with devices switched on, where the other tests add
    // the audio system by hand.
    options.devices = true;
    eng::installSubsystems(t.engine(), options);
    auto* audio = t.engine().subsystem<eng::AudioSystem>();
    // An ASSERT, since the next line goes through the pointer.
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(audio->rendering());
    t.load({{"objects",
             {{{"name", "Ears"}, {"components", {{{"type", "AudioListener"}}}}},
              {{"name", "S"},
               {"components", {{{"type", "AudioSource"}, {"clip", "test.bang"}, {"spatialBlend", 1}}}}}}}});
    t.runFor(0.2f);
    EXPECT_TRUE(t.object("S").getComponent<eng::AudioSource>()->isPlaying());
}

} // namespace
