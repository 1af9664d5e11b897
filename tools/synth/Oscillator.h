#pragma once

#include "Random.h"

#include <cstdint>

namespace synth {

/// The shapes an oscillator can play. The edged shapes are band-limited (polyBLEP) so high notes
/// do not alias into harsh whistles.
enum class Waveform { Sine, Triangle, Square, Pulse25, Pulse12, Saw, Noise };

/// One oscillator with its own phase; every note starts a fresh one at phase 0 so renders repeat exactly.
class Oscillator {
public:
    /// `noiseSeed` seeds the white noise of `Waveform::Noise`; other shapes ignore it.
    explicit Oscillator(Waveform wave, std::uint64_t noiseSeed = 1);

    /// Returns the value in [-1, 1] for the current sample, then advances by one sample at
    /// `frequency` Hz. `phaseOffset` (in cycles) shifts this sample only, for phase modulation.
    float Next(double frequency, double phaseOffset = 0.0);

private:
    float Shape(double phase, double increment);

    Waveform m_wave;
    double m_phase = 0.0;
    Random m_noise;
};

} // namespace synth
