/*
 * Synthesises the animal clips and registers them by name. Four share one growling voice with
 * different pitch, cutoff and timing; the howl, bark and bleat have recipes of their own.
 * Oscillators, filters and noise carry state from sample to sample, so a recipe has to be run in
 * order from its start.
 */
#include "game/content/AnimalCalls.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

// A growling voice: a buzzing saw whose loudness flutters at `flutterHz`.
Synthesiser::Voice growlingVoice(std::uint32_t seed, float fromHz, float toHz, float cutoffHz, float flutterHz,
                                 float attack, float tau)
{
    SynthNoise noise(seed);
    LowPass jitter(flutterHz), filter(cutoffHz), filter2(cutoffHz);
    Oscillator cords;
    return [=](float t) mutable {
        // Low-passed noise drifts slowly, so the loudness factor wanders around 1: a jitter of 0.1
        // gives 1.6, which also raises the pitch by 8%. Noise is drawn again for the breath, so
        // reordering the draws changes the clip.
        const float rough = 1.0f + 6.0f * jitter(noise.next());
        const float pitch = glide(t, fromHz, toHz, 1.2f) * (1.0f + 0.05f * rough);
        const float breath = noise.next() * 0.15f;
        const float env = rise(t, attack) * decay(t, tau);
        return filter2(filter(cords.saw(pitch) * std::abs(rough) + breath)) * env;
    };
}

AudioClipRef roar()
{
    return Synthesiser::render("roar", 1.6f, growlingVoice(53, 120.0f, 80.0f, 1200.0f, 30.0f, 0.2f, 0.6f));
}

AudioClipRef growl()
{
    return Synthesiser::render("growl", 1.2f, growlingVoice(59, 80.0f, 70.0f, 700.0f, 22.0f, 0.1f, 0.5f));
}

AudioClipRef snarl()
{
    // The clip ends at 0.7 s, before the voice's 1.2 s glide time has passed.
    return Synthesiser::render("snarl", 0.7f, growlingVoice(61, 260.0f, 190.0f, 2600.0f, 45.0f, 0.02f, 0.25f));
}

AudioClipRef grunt()
{
    return Synthesiser::render("grunt", 0.6f, growlingVoice(67, 110.0f, 85.0f, 500.0f, 12.0f, 0.03f, 0.22f));
}

AudioClipRef howl()
{
    Oscillator voice, wobble;
    return Synthesiser::render(
        "howl", 2.2f,
        [=](float t) mutable {
            float pitch = glide(t, 380.0f, 620.0f, 0.5f);
            if (t > 1.6f) {
                // Starts from 620, the first glide's target, so the pitch does not jump.
                pitch = glide(t - 1.6f, 620.0f, 470.0f, 0.6f);
            }
            pitch *= 1.0f + 0.012f * wobble.sine(5.0f);
            // Full level until 1.7 s, then a straight fade to zero at the clip's end: 0.5 at 1.95
            // s. The 2.2 must match the clip length.
            const float env = rise(t, 0.25f) * std::min(1.0f, (2.2f - t) / 0.5f);
            const float s = voice.sine(pitch);
            // The cube adds a third harmonic to the pure sine.
            return (s + 0.25f * s * s * s) * env;
        },
        0.5f);
}

AudioClipRef bark()
{
    SynthNoise noise(71);
    Oscillator voice;
    LowPass filter(2500.0f);
    return Synthesiser::render("bark", 0.3f, [=](float t) mutable {
        const float pitch = glide(t, 650.0f, 350.0f, 0.12f);
        const float env = rise(t, 0.008f) * decay(t, 0.07f);
        return filter(voice.saw(pitch) + 0.4f * noise.next()) * env;
    });
}

AudioClipRef bleat()
{
    Oscillator voice, wobble;
    LowPass filter(2500.0f);
    return Synthesiser::render(
        "bleat", 0.7f,
        [=](float t) mutable {
            // Swings between 624 and 676 Hz, nine times a second.
            const float pitch = 650.0f * (1.0f + 0.04f * wobble.sine(9.0f));
            const float env = rise(t, 0.04f) * std::min(1.0f, (0.7f - t) / 0.25f);
            return filter(voice.saw(pitch)) * env;
        },
        0.6f);
}

// Both the registration and names() use this array.
const eng::ClipRegistration registrations[] = {
    {"roar", roar}, {"snarl", snarl}, {"growl", growl}, {"howl", howl},
    {"bark", bark}, {"grunt", grunt}, {"bleat", bleat},
};

} // namespace

std::vector<std::string> AnimalCalls::names() { return eng::registeredNames(registrations); }

} // namespace sniper
