/*
 * Renders a single note sample by sample. For each moment it works out the pitch from glide,
 * vibrato and the optional curve, sums the oscillators at that pitch, low-passes the sum and
 * scales it by envelope and velocity. Oscillators and filter carry state from one sample to the
 * next, so samples have to be made in order.
 */
#include "Voice.h"

#include "Filter.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

double CentsToRatio(double cents) {
    return std::pow(2.0, cents / 1200.0);
}

// With glideFrom 0.5 and a 0.1 second glide, the factor at 0.05 seconds is 0.5 to the power 0.5,
// about 0.71, which is half an octave below the target.
double GlideFactor(const VoiceSettings& voice, double seconds) {
    if (voice.glideSeconds <= 0.0 || seconds >= voice.glideSeconds) {
        return 1.0;
    }
    // Exponential in pitch, so the slide sounds even from start to end.
    return std::pow(voice.glideFrom, 1.0 - seconds / voice.glideSeconds);
}

double VibratoFactor(const VoiceSettings& voice, double seconds) {
    if (voice.vibratoCents <= 0.0) {
        return 1.0;
    }
    // Depth grows in a straight line over the delay; a zero delay skips the division and starts at
    // full depth.
    const double fadeIn = voice.vibratoDelay > 0.0 ? std::min(seconds / voice.vibratoDelay, 1.0) : 1.0;
    return CentsToRatio(voice.vibratoCents * fadeIn * std::sin(2.0 * kPi * voice.vibratoHz * seconds));
}

double PitchAt(const VoiceSettings& voice, double frequency, double seconds) {
    double pitch = frequency * GlideFactor(voice, seconds) * VibratoFactor(voice, seconds);
    if (voice.pitchCurve) {
        pitch *= voice.pitchCurve(seconds);
    }
    return pitch;
}

double CutoffAt(const VoiceSettings& voice, double seconds) {
    if (voice.cutoffEnvHz == 0.0 || voice.cutoffDecay <= 0.0) {
        return voice.cutoffHz;
    }
    return voice.cutoffHz + voice.cutoffEnvHz * std::exp(-seconds / voice.cutoffDecay);
}

// High notes get less modulation, as on FM keyboards: their sidebands would otherwise fold back
// above the Nyquist frequency into harsh, out-of-tune tones.
double KeyScale(double pitch) {
    // Above this limit the depth falls as one over the pitch: 1600 Hz gets 0.5.
    constexpr double kFullDepthBelowHz = 800.0;
    return pitch <= kFullDepthBelowHz ? 1.0 : kFullDepthBelowHz / pitch;
}

// The oscillators of one note, summed before the filter.
class OscillatorBank {
public:
    // The seeds are offset so that two noise sources in one voice do not start from the same one.
    OscillatorBank(const VoiceSettings& voice, std::uint64_t seed)
        : m_voice(voice), m_main(voice.wave, seed), m_second(voice.secondWave, seed + 1),
          m_sub(Waveform::Sine), m_modulator(Waveform::Sine), m_noise(Waveform::Noise, seed + 2),
          m_detune(CentsToRatio(voice.detuneCents)) {}

    float Next(double pitch, double seconds) {
        double phaseOffset = 0.0;
        if (m_voice.fmIndex > 0.0) {
            // The floor of 1e-3 keeps a zero fmDecay from dividing by zero.
            const double depth =
                m_voice.fmIndex * KeyScale(pitch) * std::exp(-seconds / std::max(m_voice.fmDecay, 1e-3));
            phaseOffset = depth * m_modulator.Next(pitch * m_voice.fmRatio);
        }
        float sum = m_main.Next(pitch, phaseOffset);
        if (m_voice.secondLevel > 0.0f) {
            sum += m_voice.secondLevel * m_second.Next(pitch * m_voice.secondRatio * m_detune);
        }
        if (m_voice.subLevel > 0.0f) {
            sum += m_voice.subLevel * m_sub.Next(pitch * 0.5);
        }
        if (m_voice.noiseLevel > 0.0f) {
            sum += m_voice.noiseLevel * m_noise.Next(0.0);
        }
        return sum;
    }

private:
    // Held by reference, so the settings must outlive the bank.
    const VoiceSettings& m_voice;
    Oscillator m_main;
    Oscillator m_second;
    Oscillator m_sub;
    Oscillator m_modulator;
    Oscillator m_noise;
    double m_detune;
};

} // namespace

Signal RenderVoice(const VoiceSettings& voice, double frequency, double heldSeconds, float velocity,
                   std::uint64_t seed) {
    // The length comes from the envelope, so it covers the release after heldSeconds too.
    Signal samples(FramesFor(EnvelopeLength(voice.amp, heldSeconds)), 0.0f);
    OscillatorBank bank(voice, seed);
    StateVariableFilter filter(FilterMode::LowPass, CutoffAt(voice, 0.0), voice.resonance);
    // A fixed cutoff is set once above; only a sweep pays for updating the filter on each sample.
    const bool sweepsCutoff = voice.cutoffEnvHz != 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double seconds = SecondsAt(i);
        if (sweepsCutoff) {
            filter.SetCutoff(CutoffAt(voice, seconds), voice.resonance);
        }
        const float raw = bank.Next(PitchAt(voice, frequency, seconds), seconds);
        const double level = EnvelopeLevel(voice.amp, seconds, heldSeconds);
        samples[i] = static_cast<float>(filter.Process(raw) * level * velocity);
    }
    return samples;
}

} // namespace synth
