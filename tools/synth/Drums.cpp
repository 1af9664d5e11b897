/*
 * Synthesizes percussion from two ingredients, an oscillator with a falling pitch and filtered
 * noise under an envelope. Almost every envelope here has no decay, full sustain and zero held
 * time, so a hit rises, then releases at once, and the release sets its length. No state survives
 * a call: equal arguments give equal samples.
 */
#include "Drums.h"

#include "Envelope.h"
#include "Filter.h"
#include "Mixer.h"
#include "Noise.h"
#include "Oscillator.h"

#include <array>
#include <cmath>

namespace synth {
namespace {

// Noise hits scaled to their velocity.
Signal NoiseHit(const Adsr& adsr, double heldSeconds, FilterMode mode, double cutoffHz, double resonance,
                float velocity, std::uint64_t seed) {
    Signal samples = RenderNoise(adsr, heldSeconds, mode, cutoffHz, resonance, seed);
    Scale(samples, velocity);
    return samples;
}

} // namespace

Signal RenderKick(float velocity) {
    const Adsr body{0.002, 0.0, 1.0, 0.32};
    Signal samples(FramesFor(EnvelopeLength(body, 0.0)), 0.0f);
    Oscillator sine(Waveform::Sine);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double seconds = SecondsAt(i);
        const double pitch = 50.0 + 100.0 * std::exp(-seconds / 0.035);
        // The click is added to the level rather than multiplied by it, so it sounds even while
        // the 2 ms attack is still near zero; after 4 ms it has dropped from 0.3 to about 0.11.
        const double click = std::exp(-seconds / 0.004) * 0.3;
        const double level = EnvelopeLevel(body, seconds, 0.0);
        samples[i] = static_cast<float>(sine.Next(pitch) * (level + click) * velocity);
    }
    return samples;
}

Signal RenderSnare(float velocity, std::uint64_t seed) {
    const Adsr toneEnvelope{0.001, 0.0, 1.0, 0.09};
    Signal samples(FramesFor(EnvelopeLength(toneEnvelope, 0.0)), 0.0f);
    Oscillator tone(Waveform::Triangle);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double seconds = SecondsAt(i);
        const double pitch = 185.0 + 60.0 * std::exp(-seconds / 0.02);
        samples[i] = static_cast<float>(tone.Next(pitch) * EnvelopeLevel(toneEnvelope, seconds, 0.0) * 0.5);
    }
    // The rattle is rendered at velocity 1 because the finished mix is scaled below; passing
    // velocity here too would apply it twice and shift the balance between tone and noise.
    const Signal rattle =
        NoiseHit({0.001, 0.0, 1.0, 0.18}, 0.0, FilterMode::BandPass, 3200.0, 0.2, 1.0f, seed);
    AddInto(samples, rattle, 0, 0.9f);
    Scale(samples, velocity);
    return samples;
}

Signal RenderClap(float velocity, std::uint64_t seed) {
    Signal samples;
    // Three hands a few milliseconds apart, then the room.
    constexpr std::array<double, 3> kBurstStarts = {0.0, 0.011, 0.022};
    for (std::size_t burst = 0; burst < kBurstStarts.size(); ++burst) {
        // Each burst takes its own seed, so the hands are not copies of one another. A burst lasts
        // 22 ms and the next starts after 11 ms, so neighbours overlap by half.
        const Signal hand =
            NoiseHit({0.001, 0.0, 1.0, 0.02}, 0.0, FilterMode::BandPass, 1400.0, 0.3, 1.0f, seed + burst);
        AddInto(samples, hand, FramesFor(kBurstStarts[burst]), 0.8f);
    }
    const Signal tail =
        NoiseHit({0.002, 0.0, 1.0, 0.16}, 0.0, FilterMode::BandPass, 1200.0, 0.2, 1.0f, seed + 7);
    AddInto(samples, tail, FramesFor(0.03), 0.6f);
    Scale(samples, velocity);
    return samples;
}

Signal RenderHat(float velocity, bool open, std::uint64_t seed) {
    const double release = open ? 0.28 : 0.045;
    return NoiseHit({0.001, 0.0, 1.0, release}, 0.0, FilterMode::HighPass, 7500.0, 0.1, velocity * 0.8f,
                    seed);
}

Signal RenderShaker(float velocity, std::uint64_t seed) {
    return NoiseHit({0.012, 0.0, 1.0, 0.075}, 0.012, FilterMode::BandPass, 6500.0, 0.1, velocity, seed);
}

} // namespace synth
