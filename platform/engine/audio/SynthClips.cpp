/*
 * Computes sounds sample by sample from noise, oscillators, low-pass filters and envelopes. A
 * maker captures its generators by value in a lambda from time to a sample, and render calls that
 * lambda once per sample in time order, then scales and fades the result into a clip. The order
 * matters because the generators step on at each call and take no notice of the time passed in.
 * The table near the end ties names to makers, and the public functions walk it, rendering afresh
 * on each call.
 */
#include "platform/engine/audio/SynthClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace eng {

namespace {

constexpr float kRate = static_cast<float>(SynthClips::kSampleRate);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Headroom below full scale, so mixing two clips rarely clips either.
constexpr float kPeak = 0.85f;

// A private noise stream: the game's seeded random numbers must not move
// because a sound was made.
class Noise {
public:
    // The seed must not be 0: shifts and exclusive-ors of 0 give 0, so next() would return -1 for
    // ever.
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Dividing the 32-bit state by 2 to the 31 gives 0 to 2, and taking 1 off centres it on
        // zero.
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

class LowPass {
public:
    // The share of the gap to the input that is closed each sample. At 900 Hz it is 1 -
    // exp(-0.128), about 0.12; a lower cutoff gives a smaller share and a duller sound.
    explicit LowPass(float cutoffHz) : a_(1.0f - std::exp(-kTwoPi * cutoffHz / kRate)) {}
    float operator()(float x)
    {
        y_ += a_ * (x - y_);
        return y_;
    }

private:
    float a_;
    float y_ = 0.0f;
};

// Phase-accumulating oscillator, so a gliding pitch stays continuous.
class Oscillator {
public:
    float sine(float hz) { return std::sin(kTwoPi * advance(hz)); }
    float saw(float hz) { return 2.0f * advance(hz) - 1.0f; }

private:
    float advance(float hz)
    {
        const float p = phase_;
        // Keeping the phase below 1 stops it growing until float rounding would spoil the pitch.
        // The value from before the step is returned, so a sine starts at 0 and a saw at -1.
        phase_ = std::fmod(phase_ + hz / kRate, 1.0f);
        return p;
    }
    float phase_ = 0.0f;
};

// Falls to about 37% after `tau` seconds and 5% after three times that. Before time 0 it would
// exceed 1, so delayed sounds test their own time first.
float decay(float t, float tau) { return std::exp(-t / tau); }
float rise(float t, float attack) { return std::min(1.0f, t / attack); }
// From a to b, exponentially, over `span` seconds, then holding b.
float glide(float t, float a, float b, float span)
{
    // Equal times give equal pitch ratios, which the ear hears as an even slide: 110 to 55 Hz is
    // at about 78 Hz halfway, not 82.5. Both ends must be above 0 for the ratio to work.
    const float k = std::clamp(t / span, 0.0f, 1.0f);
    return a * std::pow(b / a, k);
}

using Voice = std::function<float(float t)>;

// `level` sets the peak below full scale: steady tones sound far louder than
// bangs of the same peak, so they are made quieter to sit with them.
AudioClipRef render(std::string name, float seconds, const Voice& voice, float level = 1.0f)
{
    const auto count = static_cast<std::size_t>(seconds * kRate);
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        // A Voice may hold mutable state even behind a const reference, so this call moves its
        // noise, phases and filters on. Calling it twice for a sample, or out of order, would
        // change the sound.
        samples[i] = voice(static_cast<float>(i) / kRate);
    }
    float peak = 0.0f;
    for (float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    // Scaling by the measured peak means the factors inside a voice set only the balance between
    // its layers, not the loudness of the clip. A silent voice gets gain 0 instead of a division
    // by zero.
    const float gain = peak > 0.0f ? kPeak * level / peak : 0.0f;
    // Short fades at both ends: a sample that starts or stops off zero clicks.
    const auto fadeIn = static_cast<std::size_t>(0.001f * kRate);
    const auto fadeOut = static_cast<std::size_t>(0.01f * kRate);
    for (std::size_t i = 0; i < count; ++i) {
        float g = gain;
        if (i < fadeIn) {
            g *= static_cast<float>(i) / static_cast<float>(fadeIn);
        }
        if (count - i <= fadeOut) {
            // The last sample has count - i equal to 1, so it is multiplied by exactly 0.
            g *= static_cast<float>(count - i - 1) / static_cast<float>(fadeOut);
        }
        samples[i] *= g;
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), SynthClips::kSampleRate);
}

AudioClipRef click()
{
    Oscillator tone;
    // The `mutable` lambda steps its own copy of the oscillator, so another call to the maker
    // starts again from phase 0.
    return render("click", 0.03f, [=](float t) mutable { return tone.sine(1800.0f) * decay(t, 0.004f); });
}

AudioClipRef shot()
{
    Noise noise(11);
    LowPass body(900.0f), tail(300.0f), tail2(300.0f);
    Oscillator thump;
    return render("shot", 0.9f, [=](float t) mutable {
        // One noise value feeds all the noisy layers of this sample. Low-passing takes away much
        // of its strength, hence the larger factors on the boom and the rumble.
        const float n = noise.next();
        const float crack = 0.5f * n * decay(t, 0.006f);
        const float boom = body(n) * decay(t, 0.1f) * 4.0f;
        const float low = thump.sine(glide(t, 110.0f, 55.0f, 0.1f)) * decay(t, 0.09f) * 0.8f;
        const float rumble = tail2(tail(n)) * decay(t, 0.3f) * 5.0f;
        // A hill or wall a little way off sends the report back once.
        const float te = t - 0.21f;
        // Silent until 0.21 s. Without the test the decay of a negative time would make the echo
        // loudest at the very start.
        const float echo = te > 0.0f ? tail(n) * decay(te, 0.08f) * 1.2f : 0.0f;
        return crack + boom + low + rumble + echo;
    });
}

AudioClipRef impact()
{
    Noise noise(23);
    LowPass body(1500.0f);
    Oscillator knock;
    return render("impact", 0.2f, [=](float t) mutable {
        return body(noise.next()) * decay(t, 0.025f) * 2.0f + knock.sine(180.0f) * decay(t, 0.05f) * 0.6f;
    });
}

AudioClipRef footstep()
{
    Noise noise(31);
    LowPass scuff(900.0f);
    Oscillator thud;
    return render("footstep", 0.14f, [=](float t) mutable {
        // The 6 ms rise softens the onset, where the impact starts at full strength.
        const float env = rise(t, 0.006f) * decay(t, 0.03f);
        return (scuff(noise.next()) * 2.0f + thud.sine(90.0f) * 0.5f) * env;
    });
}

AudioClipRef pickup()
{
    Oscillator first, second;
    return render("pickup", 0.3f, [=](float t) mutable {
        const float a = t < 0.13f ? first.sine(880.0f) * rise(t, 0.005f) * decay(t, 0.06f) : 0.0f;
        // The second note enters at 0.1 s and the first stops at 0.13 s, so they overlap for 30
        // ms. By then the first has decayed to about 11%, which keeps its cut-off small.
        const float t2 = t - 0.1f;
        const float b = t2 > 0.0f ? second.sine(1320.0f) * rise(t2, 0.005f) * decay(t2, 0.08f) : 0.0f;
        return a + b;
    }, 0.7f);
}

AudioClipRef deathCry()
{
    Oscillator voice, wobble;
    LowPass throat(1800.0f), throat2(2400.0f);
    return render("deathCry", 1.0f, [=](float t) mutable {
        // The wobble bends the pitch by 3% either way six times a second, on top of the long fall.
        const float pitch = glide(t, 520.0f, 170.0f, 0.9f) * (1.0f + 0.03f * wobble.sine(6.0f));
        const float env = rise(t, 0.03f) * decay(t, 0.45f);
        return throat2(throat(voice.saw(pitch))) * env;
    }, 0.8f);
}

AudioClipRef explosion()
{
    Noise noise(47);
    LowPass blast(500.0f), blast2(400.0f), crackle(3000.0f);
    Oscillator rumble;
    return render("explosion", 2.2f, [=](float t) mutable {
        const float n = noise.next();
        const float body = blast2(blast(n)) * rise(t, 0.008f) * decay(t, 0.6f) * 6.0f;
        // The pitch stops falling at 1.5 s and holds 35 Hz while the loudness goes on decaying.
        const float low = rumble.sine(glide(t, 60.0f, 35.0f, 1.5f)) * decay(t, 0.8f) * 0.7f;
        const float sparks = crackle(n) * decay(t, 0.05f) * 1.5f;
        return body + low + sparks;
    });
}

// A growling voice: a buzzing saw whose loudness flutters at `flutterHz`.
Voice growlingVoice(std::uint32_t seed, float fromHz, float toHz, float cutoffHz, float flutterHz,
                    float attack, float tau)
{
    Noise noise(seed);
    LowPass jitter(flutterHz), filter(cutoffHz), filter2(cutoffHz);
    Oscillator cords;
    return [=](float t) mutable {
        // Noise filtered down to slow drifts around 1, so the flutter is irregular rather than a
        // steady beat. The factor 6 makes up for the strength lost in so low a filter.
        const float rough = 1.0f + 6.0f * jitter(noise.next());
        // As `rough` centres on 1, the pitch sits about 5% above the glide: 120 Hz starts near
        // 126.
        const float pitch = glide(t, fromHz, toHz, 1.2f) * (1.0f + 0.05f * rough);
        const float breath = noise.next() * 0.15f;
        const float env = rise(t, attack) * decay(t, tau);
        // abs() keeps the loudness factor from going negative, which would flip the wave. The
        // envelope comes after the filters, so they do not smear the attack.
        return filter2(filter(cords.saw(pitch) * std::abs(rough) + breath)) * env;
    };
}

AudioClipRef roar() { return render("roar", 1.6f, growlingVoice(53, 120.0f, 80.0f, 1200.0f, 30.0f, 0.2f, 0.6f)); }
AudioClipRef growl() { return render("growl", 1.2f, growlingVoice(59, 80.0f, 70.0f, 700.0f, 22.0f, 0.1f, 0.5f)); }
// The glide inside takes 1.2 s, so this 0.7 s clip ends partway, near 217 Hz before the lift, and
// not at 190.
AudioClipRef snarl() { return render("snarl", 0.7f, growlingVoice(61, 260.0f, 190.0f, 2600.0f, 45.0f, 0.02f, 0.25f)); }
AudioClipRef grunt() { return render("grunt", 0.6f, growlingVoice(67, 110.0f, 85.0f, 500.0f, 12.0f, 0.03f, 0.22f)); }

AudioClipRef howl()
{
    Oscillator voice, wobble;
    return render("howl", 2.2f, [=](float t) mutable {
        float pitch = glide(t, 380.0f, 620.0f, 0.5f);
        if (t > 1.6f) {
            // Starts from the 620 Hz the first glide has held since 0.5 s, so the pitch does not
            // jump, and reaches 470 as the clip ends.
            pitch = glide(t - 1.6f, 620.0f, 470.0f, 0.6f);
        }
        pitch *= 1.0f + 0.012f * wobble.sine(5.0f);
        // The 2.2 here must match the length given to render: the fade starts at 1.7 s and reaches
        // zero at the end. A longer clip would go negative and swell again.
        const float env = rise(t, 0.25f) * std::min(1.0f, (2.2f - t) / 0.5f);
        const float s = voice.sine(pitch);
        // The cubed term adds a third harmonic, giving the plain sine a little edge.
        return (s + 0.25f * s * s * s) * env;
    }, 0.5f);
}

AudioClipRef bark()
{
    Noise noise(71);
    Oscillator voice;
    LowPass filter(2500.0f);
    return render("bark", 0.3f, [=](float t) mutable {
        const float pitch = glide(t, 650.0f, 350.0f, 0.12f);
        const float env = rise(t, 0.008f) * decay(t, 0.07f);
        return filter(voice.saw(pitch) + 0.4f * noise.next()) * env;
    });
}

AudioClipRef bleat()
{
    Oscillator voice, wobble;
    LowPass filter(2500.0f);
    return render("bleat", 0.7f, [=](float t) mutable {
        const float pitch = 650.0f * (1.0f + 0.04f * wobble.sine(9.0f));
        // Full loudness until 0.45 s, then a straight fade to zero at 0.7 s, the clip's length.
        const float env = rise(t, 0.04f) * std::min(1.0f, (0.7f - t) / 0.25f);
        return filter(voice.saw(pitch)) * env;
    }, 0.6f);
}

struct Maker {
    const char* name;
    AudioClipRef (*make)();
};

// A new clip needs its row here to be found. Names must differ, since make() stops at the first
// match.
constexpr Maker kMakers[] = {
    {"click", click},       {"shot", shot},   {"impact", impact}, {"footstep", footstep}, {"pickup", pickup},
    {"deathCry", deathCry}, {"explosion", explosion}, {"roar", roar}, {"snarl", snarl},   {"growl", growl},
    {"howl", howl},         {"bark", bark},   {"grunt", grunt},   {"bleat", bleat},
};

} // namespace

std::vector<std::string> SynthClips::names()
{
    std::vector<std::string> out;
    for (const Maker& m : kMakers) {
        out.emplace_back(m.name);
    }
    return out;
}

AudioClipRef SynthClips::make(std::string_view name)
{
    for (const Maker& m : kMakers) {
        if (name == m.name) {
            return m.make();
        }
    }
    return nullptr;
}

// Clips come in table order, so each index matches the one in names().
std::vector<AudioClipRef> SynthClips::all()
{
    std::vector<AudioClipRef> out;
    for (const Maker& m : kMakers) {
        out.push_back(m.make());
    }
    return out;
}

} // namespace eng
