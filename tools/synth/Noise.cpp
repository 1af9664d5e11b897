/*
 * Renders filtered noise one sample at a time: the oscillator supplies noise, the filter shapes it
 * and the envelope scales the result. The fixed-cutoff overload wraps its value in a constant
 * function and shares the same loop.
 */
#include "Noise.h"

#include "Oscillator.h"

namespace synth {

Signal RenderNoise(const Adsr& adsr, double heldSeconds, FilterMode mode,
                   const std::function<double(double)>& cutoffAt, double resonance, std::uint64_t seed) {
    Signal samples(FramesFor(EnvelopeLength(adsr, heldSeconds)), 0.0f);
    Oscillator noise(Waveform::Noise, seed);
    StateVariableFilter filter(mode, cutoffAt(0.0), resonance);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double seconds = SecondsAt(i);
        // The cutoff is set before each sample is processed, so a sweep moves smoothly instead of
        // in blocks.
        filter.SetCutoff(cutoffAt(seconds), resonance);
        samples[i] =
            static_cast<float>(filter.Process(noise.Next(0.0)) * EnvelopeLevel(adsr, seconds, heldSeconds));
    }
    return samples;
}

Signal RenderNoise(const Adsr& adsr, double heldSeconds, FilterMode mode, double cutoffHz, double resonance,
                   std::uint64_t seed) {
    return RenderNoise(
        adsr, heldSeconds, mode, [cutoffHz](double) { return cutoffHz; }, resonance, seed);
}

} // namespace synth
