#pragma once

#include "Envelope.h"
#include "Oscillator.h"
#include "Signal.h"

#include <cstdint>
#include <functional>

namespace synth {

/// Everything that makes one synthesizer note: oscillators, envelopes, filter and pitch movement.
/// The defaults are a plain sine with a short attack.
struct VoiceSettings {
    Waveform wave = Waveform::Sine;
    /// A second oscillator at `secondRatio` × the pitch, detuned by `detuneCents`, at `secondLevel`.
    Waveform secondWave = Waveform::Sine;
    float secondLevel = 0.0f;
    double secondRatio = 1.0;
    double detuneCents = 0.0;
    /// A sine one octave below, for weight.
    float subLevel = 0.0f;
    /// White noise mixed in, for breath and grit.
    float noiseLevel = 0.0f;

    /// Phase modulation of the main oscillator by a sine at `fmRatio` × the pitch; its depth starts
    /// at `fmIndex` (in cycles, scaled down above 800 Hz) and fades with time constant `fmDecay` seconds
    /// (bells, e-pianos).
    double fmRatio = 0.0;
    double fmIndex = 0.0;
    double fmDecay = 0.3;

    Adsr amp;

    /// Low-pass cutoff: `cutoffHz` plus `cutoffEnvHz` that fades with time constant `cutoffDecay`.
    double cutoffHz = 18000.0;
    double cutoffEnvHz = 0.0;
    double cutoffDecay = 0.2;
    double resonance = 0.0;

    /// Vibrato of `vibratoCents` at `vibratoHz`, faded in over `vibratoDelay` seconds.
    double vibratoHz = 0.0;
    double vibratoCents = 0.0;
    double vibratoDelay = 0.0;

    /// The note starts at `glideFrom` × its pitch and slides there over `glideSeconds`.
    double glideFrom = 1.0;
    double glideSeconds = 0.0;

    /// Optional extra pitch factor over time (seconds since note-on) for effect sweeps.
    std::function<double(double)> pitchCurve;
};

/// Renders one note of `frequency` Hz held for `heldSeconds`, then its release, at peak level about
/// `velocity`. `seed` feeds the noise, so the same call always gives the same samples.
Signal RenderVoice(const VoiceSettings& voice, double frequency, double heldSeconds, float velocity,
                   std::uint64_t seed = 1);

} // namespace synth
