#pragma once

namespace synth {

/// Which band a `StateVariableFilter` passes.
enum class FilterMode { LowPass, BandPass, HighPass };

/// A two-pole state-variable filter (trapezoidal form): stable while its cutoff sweeps every sample.
class StateVariableFilter {
public:
    explicit StateVariableFilter(FilterMode mode, double cutoffHz = 1000.0, double resonance = 0.0);

    /// Sets the cutoff in Hz (kept between 20 Hz and 45 % of the sample rate) and the resonance in
    /// [0, 0.95] (0 is a gentle slope, near 1 rings). Cheap enough to call every sample.
    void SetCutoff(double cutoffHz, double resonance = 0.0);

    /// Filters one sample.
    float Process(float input);

private:
    FilterMode m_mode;
    double m_damping = 2.0;
    double m_a1 = 0.0;
    double m_a2 = 0.0;
    double m_a3 = 0.0;
    double m_band = 0.0;
    double m_low = 0.0;
};

/// A one-pole low-pass, for darkening echoes and reverb tails.
class OnePoleLowPass {
public:
    explicit OnePoleLowPass(double cutoffHz);

    /// Filters one sample.
    float Process(float input);

private:
    double m_coefficient;
    double m_state = 0.0;
};

} // namespace synth
