/*
 * Defines the voices as plain settings: each function starts from the defaults, overrides what
 * shapes its timbre and returns a separate value. Callers can therefore adjust their copy, as
 * several effects do with the envelope, without changing the instrument elsewhere. Envelope values
 * are listed as attack, decay, sustain and release. Voices with zero sustain die away by
 * themselves however long the note is held; the others hold a level until release.
 */
#include "Instruments.h"

namespace synth {

VoiceSettings WarmPad() {
    VoiceSettings voice;
    voice.wave = Waveform::Saw;
    voice.secondWave = Waveform::Saw;
    voice.secondLevel = 0.8f;
    voice.detuneCents = 9.0;
    // The attack always completes, so even a very short chord lasts at least 0.35 + 0.9 = 1.25 s
    // and overlaps what follows.
    voice.amp = {0.35, 0.6, 0.8, 0.9};
    voice.cutoffHz = 1100.0;
    voice.resonance = 0.1;
    voice.vibratoHz = 4.5;
    voice.vibratoCents = 4.0;
    return voice;
}

VoiceSettings ElectricPiano() {
    VoiceSettings voice;
    voice.fmRatio = 1.0;
    voice.fmIndex = 0.25;
    // The modulation fades much faster than the 1.2 s loudness decay, so a held note turns purer
    // before it settles at a quarter of its level.
    voice.fmDecay = 0.35;
    voice.secondWave = Waveform::Sine;
    voice.secondLevel = 0.15f;
    voice.secondRatio = 2.0;
    voice.amp = {0.004, 1.2, 0.25, 0.35};
    return voice;
}

VoiceSettings Bell() {
    VoiceSettings voice;
    // A ratio that is not a whole number puts the sidebands off the harmonic series, which gives
    // the metallic colour.
    voice.fmRatio = 3.5;
    voice.fmIndex = 0.5;
    voice.fmDecay = 0.12;
    voice.secondWave = Waveform::Sine;
    voice.secondLevel = 0.25f;
    voice.secondRatio = 2.0;
    // Notes are usually let go early: held for 0.06 s, the level is still about 0.74 and then
    // rings out over the 0.6 s release.
    voice.amp = {0.002, 0.9, 0.0, 0.6};
    return voice;
}

VoiceSettings MusicBox() {
    VoiceSettings voice;
    voice.fmRatio = 5.0;
    voice.fmIndex = 0.18;
    voice.fmDecay = 0.05;
    voice.secondWave = Waveform::Sine;
    voice.secondLevel = 0.3f;
    voice.secondRatio = 4.0;
    voice.amp = {0.002, 0.7, 0.0, 0.5};
    return voice;
}

VoiceSettings Marimba() {
    VoiceSettings voice;
    voice.fmRatio = 4.0;
    voice.fmIndex = 0.6;
    // At 15 ms the modulation is gone almost at once, leaving the knock at the front and a nearly
    // plain tone behind it.
    voice.fmDecay = 0.015;
    voice.secondWave = Waveform::Sine;
    voice.secondLevel = 0.12f;
    voice.secondRatio = 4.0;
    voice.amp = {0.002, 0.35, 0.0, 0.12};
    return voice;
}

VoiceSettings Pluck() {
    VoiceSettings voice;
    voice.wave = Waveform::Saw;
    voice.secondWave = Waveform::Pulse25;
    voice.secondLevel = 0.5f;
    voice.detuneCents = 6.0;
    voice.amp = {0.002, 0.25, 0.0, 0.12};
    voice.cutoffHz = 600.0;
    voice.cutoffEnvHz = 4200.0;
    // Shorter than the 0.25 s amplitude decay, so the brightness closes down while the note is
    // still audible.
    voice.cutoffDecay = 0.07;
    voice.resonance = 0.2;
    return voice;
}

VoiceSettings SquareLead() {
    VoiceSettings voice;
    voice.wave = Waveform::Square;
    voice.secondWave = Waveform::Saw;
    voice.secondLevel = 0.35f;
    voice.detuneCents = 7.0;
    voice.amp = {0.006, 0.18, 0.6, 0.12};
    voice.cutoffHz = 2600.0;
    voice.cutoffEnvHz = 2400.0;
    voice.cutoffDecay = 0.12;
    voice.vibratoHz = 5.5;
    voice.vibratoCents = 12.0;
    voice.vibratoDelay = 0.25;
    return voice;
}

VoiceSettings SoftBass() {
    VoiceSettings voice;
    voice.wave = Waveform::Triangle;
    voice.subLevel = 0.6f;
    voice.amp = {0.01, 0.5, 0.6, 0.15};
    voice.cutoffHz = 900.0;
    return voice;
}

VoiceSettings PunchBass() {
    VoiceSettings voice;
    voice.wave = Waveform::Saw;
    voice.subLevel = 0.7f;
    // The 60 ms release keeps fast bass lines separate; the soft bass takes 150 ms and blends its
    // notes more.
    voice.amp = {0.004, 0.2, 0.55, 0.06};
    voice.cutoffHz = 380.0;
    voice.cutoffEnvHz = 1400.0;
    voice.cutoffDecay = 0.06;
    voice.resonance = 0.25;
    return voice;
}

VoiceSettings ChordStab() {
    VoiceSettings voice;
    voice.wave = Waveform::Saw;
    voice.secondWave = Waveform::Square;
    voice.secondLevel = 0.4f;
    voice.detuneCents = 10.0;
    voice.amp = {0.003, 0.12, 0.0, 0.06};
    voice.cutoffHz = 900.0;
    voice.cutoffEnvHz = 2600.0;
    voice.cutoffDecay = 0.05;
    return voice;
}

VoiceSettings CoinChime() {
    VoiceSettings voice;
    voice.wave = Waveform::Square;
    voice.secondWave = Waveform::Sine;
    voice.secondLevel = 0.35f;
    voice.secondRatio = 2.0;
    voice.amp = {0.002, 0.3, 0.0, 0.05};
    voice.cutoffHz = 6000.0;
    return voice;
}

VoiceSettings Brass() {
    VoiceSettings voice;
    voice.wave = Waveform::Saw;
    voice.secondWave = Waveform::Saw;
    voice.secondLevel = 0.6f;
    voice.detuneCents = 8.0;
    voice.amp = {0.03, 0.3, 0.75, 0.25};
    voice.cutoffHz = 1300.0;
    voice.cutoffEnvHz = 1800.0;
    voice.cutoffDecay = 0.15;
    voice.vibratoHz = 5.0;
    voice.vibratoCents = 10.0;
    voice.vibratoDelay = 0.3;
    return voice;
}

} // namespace synth
