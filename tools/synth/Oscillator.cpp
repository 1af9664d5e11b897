/*
 * Produces waveform samples from a phase counted in cycles, from 0 up to but not including 1.
 * `Next` shapes the current phase and then advances it, so the first sample is taken at phase 0
 * plus the offset. Shapes with jumps have them softened by a correction spread over the samples on
 * either side.
 */
#include "Oscillator.h"

#include "Signal.h"

#include <cmath>

namespace synth {
namespace {

double Wrap(double phase) {
    return phase - std::floor(phase);
}

// Smooths the jump of an edge that falls within one sample of `phase`.
double PolyBlep(double phase, double increment) {
    // Just after an edge the correction runs from -1 to 0, just before it from 0 to 1. With an
    // increment of 0.1, phase 0.05 gives -0.25, so a pulse reads 0.75 there instead of 1. A zero
    // increment matches neither branch, which avoids dividing by zero.
    if (phase < increment) {
        const double t = phase / increment;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - increment) {
        const double t = (phase - 1.0) / increment;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Pulse(double phase, double increment, double width) {
    double value = phase < width ? 1.0 : -1.0;
    value += PolyBlep(phase, increment);
    // The falling edge sits at `width`; shifting the phase moves it to 0, and the subtraction
    // reflects its downward direction.
    value -= PolyBlep(Wrap(phase + 1.0 - width), increment);
    return value;
}

} // namespace

Oscillator::Oscillator(Waveform wave, std::uint64_t noiseSeed) : m_wave(wave), m_noise(noiseSeed) {}

float Oscillator::Next(double frequency, double phaseOffset) {
    const double increment = std::fabs(frequency) / kSampleRate;
    const float value = Shape(Wrap(m_phase + phaseOffset), increment);
    m_phase = Wrap(m_phase + increment);
    return value;
}

float Oscillator::Shape(double phase, double increment) {
    switch (m_wave) {
    case Waveform::Sine:
        return static_cast<float>(std::sin(2.0 * kPi * phase));
    case Waveform::Triangle:
        // Shifted a quarter cycle so that the wave starts at zero like the sine.
        return static_cast<float>(1.0 - 4.0 * std::fabs(Wrap(phase + 0.25) - 0.5));
    case Waveform::Square:
        return static_cast<float>(Pulse(phase, increment, 0.5));
    case Waveform::Pulse25:
        return static_cast<float>(Pulse(phase, increment, 0.25));
    case Waveform::Pulse12:
        return static_cast<float>(Pulse(phase, increment, 0.125));
    case Waveform::Saw:
        return static_cast<float>(2.0 * phase - 1.0 - PolyBlep(phase, increment));
    case Waveform::Noise:
        return m_noise.NextSigned();
    }
    return 0.0f;
}

} // namespace synth
