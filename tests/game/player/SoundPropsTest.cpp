/*
 * Loads small scenes built from JSON and checks the prop components in them: which clip sounds,
 * when nothing sounds, what a faulty clip list reports, and when a timed object goes away. What is
 * heard is read from the audio system's list of voices, filtered by source. Most tests hand
 * ImpactAudio a collision directly through the fixture, and one drops a real box to prove that
 * physics takes the same path. A scene must be loaded and stepped before a component is used,
 * because the checks rely on it having started.
 */
#include "game/props/ClipRotation.h"
#include "game/props/ImpactAudio.h"
#include "game/props/playrandomsound.h"
#include "tests/game/player/PropsFixture.h"

namespace props_test {
namespace {

class SoundPropsTest : public PropsTest {
protected:
    // The clips sounding from that source now.
    std::vector<eng::AudioClipRef> sounding(const eng::AudioSource& source)
    {
        // A source that played two clips at once would be listed twice, so a size of 1 also proves
        // that no second play overlaps the first.
        std::vector<eng::AudioClipRef> out;
        for (const eng::AudioVoice& v : t.engine().subsystem<eng::AudioSystem>()->voices()) {
            if (v.source == &source) {
                out.push_back(v.clip);
            }
        }
        return out;
    }

    // Calls the component's collision handler with only the speed filled in, so nothing in the
    // scene has to move or touch.
    void knock(sniper::ImpactAudio& impact, float speed)
    {
        eng::Collision hit;
        hit.relativeSpeed = speed;
        eng::ComponentCalls::collisionEntered(impact, hit);
    }
};

// The source does not play by itself, so any voice heard from it was started by the component.
json knocker(json sounds = {"tone0", "tone1"})
{
    return object("Box", {0, 0, 0},
                  {component("AudioSource", {{"playOnAwake", false}}), component("ImpactAudio", {{"impactSounds", sounds}})});
}

TEST_F(SoundPropsTest, TwoClipsAlternate)
{
    t.load(scene({knocker()}));
    t.frames(1);
    auto& impact = get<sniper::ImpactAudio>("Box");
    std::vector<eng::AudioClipRef> played;
    for (int i = 0; i < 4; ++i) {
        // The clip just played moves to entry 0, and entry 0 is passed over by the next pick. With
        // two clips that forces the order: {0, 1} plays tone 1 and becomes {1, 0}, which plays
        // tone 0, and so on.
        knock(impact, 3.0f);
        ASSERT_EQ(sounding(*impact.myaudio).size(), 1u);
        played.push_back(sounding(*impact.myaudio)[0]);
        EXPECT_EQ(impact.impactSounds[0], played.back());
        // The clip has to end first, since a knock during a play is ignored.
        t.runFor(0.6f);
    }
    EXPECT_EQ(played, (std::vector<eng::AudioClipRef>{tones[1], tones[0], tones[1], tones[0]}));
}

TEST_F(SoundPropsTest, ManyClipsNeverRepeatBackToBack)
{
    t.load(scene({knocker({"tone0", "tone1", "tone2", "tone3"})}));
    t.frames(1);
    auto& impact = get<sniper::ImpactAudio>("Box");
    // Entry 0 is barred from the first pick as well, so the first knock must not play tone 0.
    eng::AudioClipRef last = tones[0];
    for (int i = 0; i < 30; ++i) {
        knock(impact, 3.0f);
        // at() throws when no voice sounds, so a silent knock fails the test here.
        const eng::AudioClipRef now = sounding(*impact.myaudio).at(0);
        EXPECT_NE(now, last) << "play " << i;
        EXPECT_GE(impact.myaudio->pitch, 0.9f);
        EXPECT_LE(impact.myaudio->pitch, 1.0f);
        last = now;
        t.runFor(0.6f);
    }
}

TEST_F(SoundPropsTest, OnlyAHardKnockSoundsAndNotOverTheLastOne)
{
    t.load(scene({knocker()}));
    t.frames(1);
    auto& impact = get<sniper::ImpactAudio>("Box");
    // The speeds 2.0 and 2.1 bracket the threshold: the first stays silent, the second plays.
    knock(impact, 2.0f);
    EXPECT_TRUE(sounding(*impact.myaudio).empty());
    knock(impact, 2.1f);
    EXPECT_EQ(sounding(*impact.myaudio), std::vector<eng::AudioClipRef>{tones[1]});
    // No time has passed, so tone 1 still sounds. Even a much harder knock neither adds a voice
    // nor reorders the clips, which the last check confirms.
    knock(impact, 9.0f);
    EXPECT_EQ(sounding(*impact.myaudio), std::vector<eng::AudioClipRef>{tones[1]});
    EXPECT_EQ(impact.impactSounds, (std::vector<eng::AudioClipRef>{tones[1], tones[0]}));
}

TEST_F(SoundPropsTest, AFallingBoxKnocksWhenItLands)
{
    // The ground's top is at -0.5 + 0.5 = 0 and the box reaches 0.25 below its centre at 2, so it
    // falls 1.75 units before it lands.
    json box = knocker();
    box["position"] = {0, 2, 0};
    box["components"].push_back(component("BoxCollider", {{"size", {0.5, 0.5, 0.5}}}));
    box["components"].push_back(component("Rigidbody"));
    t.load(scene({object("Ground", {0, -0.5, 0}, {component("BoxCollider", {{"size", {10, 1, 10}}})}), box}));
    t.runFor(1.0f);
    // The clip may have ended by now, so the lasting trace is read instead: the played clip at
    // entry 0. A second play would have put tone 0 back there.
    EXPECT_EQ(get<sniper::ImpactAudio>("Box").impactSounds[0], tones[1]);
}

TEST_F(SoundPropsTest, RandomSoundPlaysOnceWhenItStarts)
{
    t.load(scene({object("Voice", {0, 0, 0},
                         {component("AudioSource", {{"playOnAwake", false}}),
                          component("playrandomsound", {{"Sounds", {"tone0", "tone1", "tone2"}}})})}));
    t.frames(1);
    auto& random = get<sniper::playrandomsound>("Voice");
    ASSERT_NE(random.myaudio, nullptr);
    const auto now = sounding(*random.myaudio);
    ASSERT_EQ(now.size(), 1u);
    EXPECT_NE(now[0], tones[0]);
    EXPECT_EQ(random.Sounds[0], now[0]);
    // Silence after a second shows that the clip neither loops nor is followed by another.
    t.runFor(1.0f);
    EXPECT_TRUE(sounding(*random.myaudio).empty());
}

TEST_F(SoundPropsTest, ClipFaultsAreReportedAndNothingPlays)
{
    // `source` tells whether the object gets an AudioSource, and `problem` is the part of the log
    // line that must appear.
    struct Case {
        const char* name;
        json sounds;
        bool source;
        const char* problem;
    };
    const std::vector<Case> cases{
        {"one clip", {"tone0"}, true, "Sounds needs at least 2 clips, it holds 1"},
        {"empty entry", {"tone0", nullptr}, true, "Sounds entry 1 holds no clip"},
        {"no source", {"tone0", "tone1"}, false, "there is no AudioSource on the object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case expects exactly one line, so those of the case before must go.
        log.clear();
        json voice = object("Voice", {0, 0, 0}, {component("playrandomsound", {{"Sounds", c.sounds}})});
        if (c.source) {
            voice["components"].push_back(component("AudioSource", {{"playOnAwake", false}}));
        }
        t.load(scene({voice}));
        t.frames(1);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find("object 'Voice'"), std::string::npos) << log.lines()[0].text;
        EXPECT_NE(log.lines()[0].text.find(c.problem), std::string::npos) << log.lines()[0].text;
        EXPECT_TRUE(t.engine().subsystem<eng::AudioSystem>()->voices().empty());
    }
}

TEST_F(SoundPropsTest, WaitAndDestroyRemovesItsObjectInGameTime)
{
    // The wait is 1 second. The first 0.5 count, the 2 seconds at time scale 0 do not, 0.45 more
    // make 0.95 and the object is still there, and the last 0.1 passes the limit at 1.05.
    t.load(scene({object("Smoke", {0, 0, 0}, {component("waitAndDestroy", {{"waitTime", 1}})})}));
    t.runFor(0.5f);
    t.engine().setTimeScale(0.0f);
    t.runFor(2.0f);
    EXPECT_EQ(named("Smoke").size(), 1u);
    t.engine().setTimeScale(1.0f);
    t.runFor(0.45f);
    EXPECT_EQ(named("Smoke").size(), 1u);
    t.runFor(0.1f);
    EXPECT_TRUE(named("Smoke").empty());
}

} // namespace
} // namespace props_test
