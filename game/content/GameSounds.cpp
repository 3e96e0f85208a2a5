/*
 * Synthesises the game's interface, gun, movement and blast sounds and registers them by name.
 * Each recipe adds or multiplies a few layers, tones and filtered noise, under envelopes that set
 * how fast each one starts and dies away. The generators keep state between samples, so samples
 * must be computed in order, and the fixed noise seeds make each run sound the same.
 */
#include "game/content/GameSounds.h"

#include "platform/engine/audio/ClipRegistration.h"
#include "platform/engine/audio/Envelope.h"
#include "platform/engine/audio/LowPass.h"
#include "platform/engine/audio/Oscillator.h"
#include "platform/engine/audio/SynthNoise.h"
#include "platform/engine/core/RegisteredNames.h"
#include "platform/engine/audio/Synthesiser.h"

namespace sniper {

namespace {

using eng::AudioClipRef;
using eng::LowPass;
using eng::Oscillator;
using eng::Synthesiser;
using eng::SynthNoise;
using eng::envelope::decay;
using eng::envelope::glide;
using eng::envelope::rise;

AudioClipRef click()
{
    Oscillator tone;
    return Synthesiser::render("click", 0.03f, [=](float t) mutable { return tone.sine(1800.0f) * decay(t, 0.004f); });
}

// A short tick that reads through the report: the bullet landed on a target.
AudioClipRef hitMarker()
{
    Oscillator tone;
    return Synthesiser::render("hitMarker", 0.06f,
                               [=](float t) mutable { return 0.7f * tone.sine(3200.0f) * decay(t, 0.012f); });
}

// Two rising ticks for a head.
AudioClipRef headMarker()
{
    Oscillator tone;
    return Synthesiser::render("headMarker", 0.14f, [=](float t) mutable {
        // The second tick restarts the envelope by subtracting its start time: at 0.07 s the decay
        // is taken at 0.01 s, so it begins as loud as the first.
        const bool second = t >= 0.06f;
        return 0.7f * tone.sine(second ? 3900.0f : 2600.0f) * decay(second ? t - 0.06f : t, 0.012f);
    });
}

AudioClipRef shot()
{
    SynthNoise noise(11);
    LowPass body(900.0f), tail(300.0f), tail2(300.0f);
    Oscillator thump;
    return Synthesiser::render("shot", 0.9f, [=](float t) mutable {
        // One noise value feeds all the noise layers of this sample; drawing one for each would
        // change the clip.
        const float n = noise.next();
        const float crack = 0.5f * n * decay(t, 0.006f);
        // Low-passing takes much of the level out of white noise, hence the gain of 4 here and 5
        // on the twice-filtered rumble.
        const float boom = body(n) * decay(t, 0.1f) * 4.0f;
        const float low = thump.sine(glide(t, 110.0f, 55.0f, 0.1f)) * decay(t, 0.09f) * 0.8f;
        const float rumble = tail2(tail(n)) * decay(t, 0.3f) * 5.0f;
        // A hill or wall a little way off sends the report back once.
        const float te = t - 0.21f;
        const float echo = te > 0.0f ? tail(n) * decay(te, 0.08f) * 1.2f : 0.0f;
        return crack + boom + low + rumble + echo;
    });
}

AudioClipRef impact()
{
    SynthNoise noise(23);
    LowPass body(1500.0f);
    Oscillator knock;
    return Synthesiser::render("impact", 0.2f, [=](float t) mutable {
        // The noise dies in half the time of the 180 Hz knock, so the hit starts rough and ends as
        // a tone.
        return body(noise.next()) * decay(t, 0.025f) * 2.0f + knock.sine(180.0f) * decay(t, 0.05f) * 0.6f;
    });
}

AudioClipRef footstep()
{
    SynthNoise noise(31);
    LowPass scuff(900.0f);
    Oscillator thud;
    return Synthesiser::render("footstep", 0.14f, [=](float t) mutable {
        // One envelope shapes both scuff and thud, so they start and fade together.
        const float env = rise(t, 0.006f) * decay(t, 0.03f);
        return (scuff(noise.next()) * 2.0f + thud.sine(90.0f) * 0.5f) * env;
    });
}

AudioClipRef pickup()
{
    Oscillator first, second;
    return Synthesiser::render(
        "pickup", 0.3f,
        [=](float t) mutable {
            const float a = t < 0.13f ? first.sine(880.0f) * rise(t, 0.005f) * decay(t, 0.06f) : 0.0f;
            // The second note enters at 0.1 s while the first runs on to 0.13 s, so they overlap
            // by 30 ms. Its oscillator is not advanced before then. 1320 Hz is 1.5 times 880, a
            // fifth higher.
            const float t2 = t - 0.1f;
            const float b = t2 > 0.0f ? second.sine(1320.0f) * rise(t2, 0.005f) * decay(t2, 0.08f) : 0.0f;
            return a + b;
        },
        0.7f);
}

// A bright bell: a high note with a fifth above it, ringing out.
AudioClipRef chime()
{
    Oscillator low, high;
    return Synthesiser::render(
        "chime", 0.5f,
        [=](float t) mutable {
            const float env = rise(t, 0.003f) * decay(t, 0.18f);
            // The weights add up to 1, so the mix cannot swing wider than a single note would.
            return (low.sine(1568.0f) * 0.6f + high.sine(2349.0f) * 0.4f) * env;
        },
        0.6f);
}

AudioClipRef deathCry()
{
    Oscillator voice, wobble;
    LowPass throat(1800.0f), throat2(2400.0f);
    return Synthesiser::render(
        "deathCry", 1.0f,
        [=](float t) mutable {
            // The wobble is 3% of the falling pitch: about 16 Hz either way at 520, but only 5 at
            // 170.
            const float pitch = glide(t, 520.0f, 170.0f, 0.9f) * (1.0f + 0.03f * wobble.sine(6.0f));
            const float env = rise(t, 0.03f) * decay(t, 0.45f);
            return throat2(throat(voice.saw(pitch))) * env;
        },
        0.8f);
}

AudioClipRef explosion()
{
    SynthNoise noise(47);
    LowPass blast(500.0f), blast2(400.0f), crackle(3000.0f);
    Oscillator rumble;
    return Synthesiser::render("explosion", 2.2f, [=](float t) mutable {
        const float n = noise.next();
        // The blast swells over a few milliseconds, while the sparks below have no rise and so
        // mark the first instant. The gain of 6 makes up for level lost in two filters.
        const float body = blast2(blast(n)) * rise(t, 0.008f) * decay(t, 0.6f) * 6.0f;
        const float low = rumble.sine(glide(t, 60.0f, 35.0f, 1.5f)) * decay(t, 0.8f) * 0.7f;
        const float sparks = crackle(n) * decay(t, 0.05f) * 1.5f;
        return body + low + sparks;
    });
}

// A new sound needs an entry here, which also puts it in names().
const eng::ClipRegistration registrations[] = {
    {"click", click},   {"shot", shot},         {"impact", impact},       {"footstep", footstep},
    {"pickup", pickup}, {"deathCry", deathCry}, {"explosion", explosion}, {"chime", chime},
    {"hitMarker", hitMarker}, {"headMarker", headMarker},
};

} // namespace

std::vector<std::string> GameSounds::names() { return eng::registeredNames(registrations); }

} // namespace sniper
