/*
 * Checks the bookkeeping of sounds without listening to them: which voices exist, how far each
 * clip has got, and what gain and direction the listener would hear. The fixture adds an audio
 * system to a test engine and loads a scene with one listener and one source that stays quiet
 * until a test plays it. Tests change fields on the source or the system, step the engine's clock,
 * then read the result back from either side. Gains are read after a frame has run, whereas
 * starting and stopping show at once. The closing tests build their own engines to cover a system
 * that is added late or not at all.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine.h"
#include "tests/platform/engine/audio/AudioTestClips.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::TestEngine;

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clips go into the library before the scene that names them is loaded. They are constant
        // tones at 1000 samples a second, so half a second is just 500 samples.
        halfSecond = testing_support::addToneClip("test.halfSecond", 0.5f);
        quarterSecond = testing_support::addToneClip("test.quarterSecond", 0.25f);
        t.engine().addSubsystem(std::make_unique<eng::AudioSystem>(t.engine()));
        audio = t.engine().subsystem<eng::AudioSystem>();
        t.load({{"objects",
                 {{{"name", "Ears"}, {"components", {{{"type", "AudioListener"}}}}},
                  {{"name", "Speaker"},
                   {"components", {{{"type", "AudioSource"}, {"clip", "test.halfSecond"}, {"playOnAwake", false}}}}}}}});
        speaker = t.object("Speaker").getComponent<eng::AudioSource>();
    }

    TestEngine t;
    eng::AudioSystem* audio = nullptr;
    // Points into the scene loaded by SetUp, so it must not be used once a test has loaded another
    // scene.
    eng::AudioSource* speaker = nullptr;
    eng::AudioClipRef halfSecond, quarterSecond;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthOnTheUnscaledClock)
{
    t.engine().setTimeScale(0.0f); // a frozen game still hears its sounds
    speaker->play();
    EXPECT_TRUE(speaker->isPlaying());
    t.frames(1); // the frame it started on: it has not sounded yet
    EXPECT_FLOAT_EQ(speaker->time(), 0.0f);
    t.runFor(0.25f);
    EXPECT_NEAR(speaker->time(), 0.25f, 1e-3f);
    // 0.25 + 0.23 = 0.48 s is just short of the clip's 0.5 s; the next 0.03 s carries it past the
    // end.
    t.runFor(0.23f);
    EXPECT_TRUE(speaker->isPlaying());
    t.runFor(0.03f);
    EXPECT_FALSE(speaker->isPlaying());
    // A finished clip reports zero again, not its full length.
    EXPECT_FLOAT_EQ(speaker->time(), 0.0f);
}

TEST_F(AudioSourceTest, PitchChangesHowLongTheClipLasts)
{
    struct Case {
        float pitch;
        float seconds;
    };
    // The length is 0.5 s divided by the pitch. A pitch of 5 is expected to last 0.5 / 3 s, as a
    // pitch of 3 would, so 3 is the upper limit.
    for (const Case c : {Case{1.0f, 0.5f}, Case{2.0f, 0.25f}, Case{0.5f, 1.0f}, Case{5.0f, 0.5f / 3.0f}}) {
        SCOPED_TRACE(c.pitch);
        speaker->pitch = c.pitch;
        speaker->play();
        t.frames(1);
        // Checks 0.04 s before the end and 0.01 s after it. At pitch 2 that means playing at 0.21
        // s and finished at 0.26 s. The single frame before it uses up the starting frame, which
        // does not advance the clip.
        t.runFor(c.seconds - 0.04f);
        EXPECT_TRUE(speaker->isPlaying());
        t.runFor(0.05f);
        EXPECT_FALSE(speaker->isPlaying());
    }
}

TEST_F(AudioSourceTest, ZeroPitchHoldsTheSound)
{
    speaker->pitch = 0.0f;
    speaker->play();
    t.runFor(2.0f);
    // At zero pitch the position never moves, so the clip cannot reach its end however long the
    // engine runs.
    EXPECT_TRUE(speaker->isPlaying());
    EXPECT_FLOAT_EQ(speaker->time(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotPlaysOverTheClipWithoutStoppingIt)
{
    speaker->play();
    t.runFor(0.1f);
    speaker->playOneShot(quarterSecond, 0.5f);
    speaker->playOneShot(quarterSecond);
    // One voice for the clip and one for each one-shot; one-shots add up rather than replace each
    // other.
    EXPECT_EQ(audio->voices().size(), 3u);
    // 0.3 s outlasts both quarter-second one-shots, while the clip is only at 0.4 s of its 0.5 s.
    // The last 0.15 s then finishes it.
    t.runFor(0.3f);
    EXPECT_EQ(audio->voices().size(), 1u);
    EXPECT_NEAR(speaker->time(), 0.4f, 0.02f);
    t.runFor(0.15f);
    EXPECT_FALSE(speaker->isPlaying());
}

TEST_F(AudioSourceTest, OneShotAloneCountsAsPlaying)
{
    speaker->playOneShot(quarterSecond);
    EXPECT_TRUE(speaker->isPlaying());
    // time() follows the source's own clip, so a one-shot alone leaves it at zero even though
    // isPlaying() is true.
    EXPECT_FLOAT_EQ(speaker->time(), 0.0f);
    t.runFor(0.3f);
    EXPECT_FALSE(speaker->isPlaying());
}

TEST_F(AudioSourceTest, PlayAgainRestartsTheClipButKeepsOneShots)
{
    speaker->playOneShot(quarterSecond);
    speaker->play();
    t.runFor(0.2f);
    // At 0.2 s both sounds are still going. The second play() replaces the clip's voice, so two
    // voices remain, not three.
    speaker->play();
    EXPECT_FLOAT_EQ(speaker->time(), 0.0f);
    EXPECT_EQ(audio->voices().size(), 2u);
}

TEST_F(AudioSourceTest, LoopingClipWrapsUntilStopped)
{
    speaker->loop = true;
    speaker->play();
    t.frames(1);
    t.runFor(1.2f);
    EXPECT_TRUE(speaker->isPlaying());
    // 1.2 s is two whole passes of 0.5 s and 0.2 s of the third.
    EXPECT_NEAR(speaker->time(), 0.2f, 0.02f);
    speaker->loop = false; // the pass it is in is its last
    // 0.2 + 0.35 = 0.55 s, past the end of the current pass.
    t.runFor(0.35f);
    EXPECT_FALSE(speaker->isPlaying());
}

TEST_F(AudioSourceTest, StopEndsEverythingOnTheSource)
{
    speaker->loop = true;
    speaker->play();
    speaker->playOneShot(quarterSecond);
    t.frames(2);
    speaker->stop();
    EXPECT_FALSE(speaker->isPlaying());
    EXPECT_TRUE(audio->voices().empty());
}

TEST_F(AudioSourceTest, RemovedOrDeactivatedSourceStops)
{
    speaker->loop = true;
    speaker->play();
    t.frames(1);
    t.object("Speaker").setActive(false);
    // Read without running a frame: deactivating the object drops its voices at once.
    EXPECT_TRUE(audio->voices().empty());

    t.object("Speaker").setActive(true);
    // Reactivating does not resume the old loop, and playOnAwake is off in this scene, so the
    // sound has to be started again before the destroy is tested.
    speaker->play();
    t.scene().destroy(t.object("Speaker"));
    // Destroying, unlike deactivating, is given frames to take effect before the voices are
    // counted.
    t.frames(2);
    EXPECT_TRUE(audio->voices().empty());
}

TEST_F(AudioSourceTest, PausedSystemHoldsEverySound)
{
    speaker->play();
    t.runFor(0.1f);
    audio->setPaused(true);
    const float held = speaker->time();
    t.runFor(1.0f);
    EXPECT_FLOAT_EQ(speaker->time(), held);
    // While paused the heard gain is zero, although the source's own volume is untouched and its
    // position is kept.
    EXPECT_FLOAT_EQ(audio->heardGain(*speaker), 0.0f);
    audio->setPaused(false);
    t.runFor(0.1f);
    EXPECT_NEAR(speaker->time(), held + 0.1f, 0.02f);
}

TEST_F(AudioSourceTest, HeardGainFollowsVolumeMuteListenerAndDistance)
{
    auto& ears = t.object("Ears");
    speaker->volume = 0.8f;
    speaker->minDistance = 2.0f;
    speaker->maxDistance = 10.0f;
    speaker->loop = true;
    speaker->play();
    t.object("Speaker").transform().setPosition(eng::Vec3(0.0f, 0.0f, 8.0f));
    struct Case {
        const char* what;
        float blend;
        bool mute;
        bool listenerOn;
        float distance;
        float gain;
    };
    // Distance gain is minDistance / distance, with the distance held between 2 and 10, and the
    // blend mixes it with 1. At 8 it is 2 / 8 = 0.25, times volume 0.8 gives 0.2. At 40 the
    // distance counts as 10, so 0.2 * 0.8 = 0.16. Half blend at 8 gives (1 + 0.25) / 2 = 0.625,
    // times 0.8 is 0.5.
    const Case cases[] = {
        {"flat sounds ignore distance", 0.0f, false, true, 8.0f, 0.8f},
        {"full volume inside min distance", 1.0f, false, true, 1.0f, 0.8f},
        {"falls off as min over distance", 1.0f, false, true, 8.0f, 0.2f},
        {"stops falling at max distance", 1.0f, false, true, 40.0f, 0.16f},
        {"half blend is halfway", 0.5f, false, true, 8.0f, 0.5f},
        {"muted", 0.0f, true, true, 1.0f, 0.0f},
        {"no listener", 0.0f, false, false, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        speaker->spatialBlend = c.blend;
        speaker->mute = c.mute;
        ears.getComponent<eng::AudioListener>()->setEnabled(c.listenerOn);
        t.object("Speaker").transform().setPosition(eng::Vec3(0.0f, 0.0f, c.distance));
        // The gain is worked out during a frame, so the changed fields and position need one
        // before it is read.
        t.frames(1);
        EXPECT_NEAR(audio->heardGain(*speaker), c.gain, 1e-4f);
        // Silence is not stopping: a muted or unheard source keeps its voice.
        EXPECT_TRUE(speaker->isPlaying());
    }
    // The last case leaves the listener disabled, so it is switched back on before the master
    // volume is tried: 0.8 * 0.5 = 0.4.
    ears.getComponent<eng::AudioListener>()->setEnabled(true);
    speaker->mute = false;
    speaker->spatialBlend = 0.0f;
    audio->setVolume(0.5f);
    t.frames(1);
    EXPECT_NEAR(audio->heardGain(*speaker), 0.4f, 1e-4f);
}

TEST_F(AudioSourceTest, TheEffectsVolumeLeavesTheInterfacesClicksAlone)
{
    speaker->play();
    audio->setVolume(0.5f);
    audio->setEffectsVolume(0.25f);
    t.frames(2);
    // Master and effects volumes multiply: 0.5 * 0.25 = 0.125, with the source at its default
    // volume.
    EXPECT_NEAR(audio->heardGain(*speaker), 0.125f, 1e-4f);
    // The flag is changed on a sound already playing and counts from the next frame, without a new
    // play().
    speaker->interfaceSound = true;
    t.frames(1);
    EXPECT_NEAR(audio->heardGain(*speaker), 0.5f, 1e-4f) << "a click follows the master volume only";
}

TEST_F(AudioSourceTest, DirectionIsRelativeToTheListener)
{
    auto& ears = t.object("Ears");
    ears.transform().setEulerAngles(eng::Vec3(0.0f, 90.0f, 0.0f)); // facing +x
    speaker->spatialBlend = 1.0f;
    speaker->loop = true;
    speaker->play();
    t.object("Speaker").transform().setPosition(eng::Vec3(0.0f, 0.0f, 5.0f)); // to the listener's left
    t.frames(1);
    // The direction is in the listener's own axes and of unit length: a source 5 units away on
    // world +z comes out as x = -1, not -5.
    const eng::Vec3 d = audio->voices().front().direction;
    EXPECT_NEAR(d.x, -1.0f, 1e-4f);
    EXPECT_NEAR(d.z, 0.0f, 1e-4f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectBecomesActive)
{
    // Neither source sets playOnAwake, so both rely on it being on by default. Later starts out
    // inactive and must wait for setActive(true), which plays it without a frame in between.
    t.load({{"objects",
             {{{"name", "Hum"},
               {"components", {{{"type", "AudioSource"}, {"clip", "test.quarterSecond"}, {"loop", true}}}}},
              {{"name", "Later"},
               {"active", false},
               {"components", {{{"type", "AudioSource"}, {"clip", "test.quarterSecond"}}}}}}}});
    EXPECT_TRUE(t.object("Hum").getComponent<eng::AudioSource>()->isPlaying());
    auto* later = t.object("Later").getComponent<eng::AudioSource>();
    EXPECT_FALSE(later->isPlaying());
    t.object("Later").setActive(true);
    EXPECT_TRUE(later->isPlaying());
}

TEST_F(AudioSourceTest, SceneLoadChecksClipNames)
{
    try {
        t.load({{"objects", {{{"name", "Bad"}, {"components", {{{"type", "AudioSource"}, {"clip", "kaboom"}}}}}}}});
        FAIL() << "expected a scene error";
    } catch (const eng::SceneError& e) {
        // The message has to name both the clip and the object, so that a mistake in a scene can
        // be found from the error alone.
        EXPECT_NE(std::string(e.what()).find("there is no sound clip named 'kaboom'"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Bad"), std::string::npos) << e.what();
    }
}

TEST_F(AudioSourceTest, OneShotWithoutClipIsAnErrorLineAndPlaysNothing)
{
    // Capturing begins after SetUp, so the single line counted comes from playOneShot.
    eng::LogCapture log;
    speaker->playOneShot(nullptr);
    EXPECT_FALSE(speaker->isPlaying());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text, "playOneShot without a clip on the audio source of 'Speaker'");
}

TEST_F(AudioSourceTest, SceneChangeSilencesTheOldScene)
{
    speaker->loop = true;
    speaker->play();
    t.load({{"objects", nlohmann::json::array()}}, "Other");
    // Checked through the audio system alone, because the source belonged to the scene that was
    // replaced.
    EXPECT_TRUE(audio->voices().empty());
    EXPECT_EQ(audio->activeListener(), nullptr);
}

TEST(AudioListenerChoice, LastEnabledIsHeardEvenWhenTheSystemCameLate)
{
    TestEngine t;
    t.load({{"objects",
             {{{"name", "Main Camera"}, {"components", {{{"type", "AudioListener"}}}}},
              {{"name", "Bullet Camera"}, {"active", false}, {"components", {{{"type", "AudioListener"}}}}}}}});
    // The system is added after the scene on purpose: it has to pick up a listener that was
    // enabled before it existed.
    t.engine().addSubsystem(std::make_unique<eng::AudioSystem>(t.engine()));
    auto* audio = t.engine().subsystem<eng::AudioSystem>();
    auto* main = t.object("Main Camera").getComponent<eng::AudioListener>();
    EXPECT_EQ(audio->activeListener(), main);

    eng::LogCapture log;
    t.object("Bullet Camera").setActive(true);
    EXPECT_EQ(audio->activeListener(), t.object("Bullet Camera").getComponent<eng::AudioListener>());
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
                               "More than one audio listener is enabled; only the one on 'Bullet Camera' is heard"}));
    // Switching off the newer listener hands hearing back to the one still enabled, not to none.
    t.object("Bullet Camera").setActive(false);
    EXPECT_EQ(audio->activeListener(), main);
}

TEST(AudioSourceWithoutSystem, PlaysNothing)
{
    testing_support::addToneClip("test.halfSecond", 0.5f);
    TestEngine t;
    t.load({{"objects", {{{"name", "S"}, {"components", {{{"type", "AudioSource"}, {"clip", "test.halfSecond"}}}}}}}});
    auto* s = t.object("S").getComponent<eng::AudioSource>();
    s->play();
    // Neither playOnAwake nor an explicit play() has a system to hold a voice, so the call must
    // simply do nothing.
    EXPECT_FALSE(s->isPlaying());
}

} // namespace
