/*
 * Filters audio one sample at a time, each object carrying its state from call to call, so one
 * object serves one continuous signal. Changing the cutoff recomputes the coefficients but keeps
 * that state, which lets a sweep run without restarting the filter.
 */
#include "Filter.h"

#include "Signal.h"

#include <algorithm>
#include <cmath>

namespace synth {

StateVariableFilter::StateVariableFilter(FilterMode mode, double cutoffHz, double resonance) : m_mode(mode) {
    SetCutoff(cutoffHz, resonance);
}

void StateVariableFilter::SetCutoff(double cutoffHz, double resonance) {
    // The upper limit keeps the tangent below its pole at half the sample rate, where g would grow
    // without bound.
    const double cutoff = std::clamp(cutoffHz, 20.0, 0.45 * kSampleRate);
    const double g = std::tan(kPi * cutoff / kSampleRate);
    // Resonance 0 gives damping 2, and the limit of 0.95 gives 0.1, so damping never reaches zero.
    m_damping = 2.0 - 2.0 * std::clamp(resonance, 0.0, 0.95);
    m_a1 = 1.0 / (1.0 + g * (g + m_damping));
    m_a2 = g * m_a1;
    m_a3 = g * m_a2;
}

float StateVariableFilter::Process(float input) {
    const double v3 = input - m_low;
    const double band = m_a1 * m_band + m_a2 * v3;
    const double low = m_low + m_a2 * m_band + m_a3 * v3;
    m_band = 2.0 * band - m_band;
    m_low = 2.0 * low - m_low;
    switch (m_mode) {
    case FilterMode::LowPass:
        return static_cast<float>(low);
    case FilterMode::BandPass:
        return static_cast<float>(band);
    case FilterMode::HighPass:
        return static_cast<float>(input - m_damping * band - low);
    }
    return input;
}

OnePoleLowPass::OnePoleLowPass(double cutoffHz)
    : m_coefficient(1.0 -
                    std::exp(-2.0 * kPi * std::clamp(cutoffHz, 20.0, 0.45 * kSampleRate) / kSampleRate)) {}

float OnePoleLowPass::Process(float input) {
    m_state += m_coefficient * (input - m_state);
    return static_cast<float>(m_state);
}

} // namespace synth
