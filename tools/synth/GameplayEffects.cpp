/*
 * Builds the in-game effects by layering short voices, noise and drum hits into one mono clip.
 * Each function follows the same path: render a first layer or start empty, place more layers at
 * fixed times, add echo or reverb where wanted, then master. Mastering sets the final peak, so the
 * gains before it only decide the balance between layers. Fixed seeds make every run render the
 * same sound.
 */
#include "Drums.h"
#include "EffectTools.h"
#include "Effects.h"
#include "Instruments.h"
#include "Noise.h"
#include "Pattern.h"
#include "Random.h"
#include "Voice.h"

#include <array>
#include <cmath>

namespace synth {

Signal JumpSound() {
    VoiceSettings body;
    body.wave = Waveform::Square;
    body.secondWave = Waveform::Triangle;
    body.secondLevel = 0.8f;
    body.amp = {0.003, 0.16, 0.0, 0.04};
    body.cutoffHz = 3500.0;
    body.glideFrom = 0.45;
    body.glideSeconds = 0.12;
    // Copied after the amplitude and glide are set, so both layers bend together an octave apart;
    // a later change to body would not reach this one.
    VoiceSettings weight = body;
    weight.wave = Waveform::Sine;
    weight.secondLevel = 0.0f;

    Signal clip = RenderVoice(body, KeyFrequency(KeyFromName("G5")), 0.14, 1.0f);
    Place(clip, RenderVoice(weight, KeyFrequency(KeyFromName("G4")), 0.12, 1.0f), 0.0, 0.6f);
    FinishEffect(clip, -3.0);
    return clip;
}

Signal SpringSound() {
    VoiceSettings twang;
    twang.wave = Waveform::Triangle;
    twang.secondWave = Waveform::Square;
    twang.secondLevel = 0.3f;
    twang.amp = {0.002, 0.5, 0.0, 0.08};
    twang.cutoffHz = 2500.0;
    // Springs up a fifth, wobbling fast and settling, like a door stop flicked.
    twang.pitchCurve = [](double t) {
        // Rises from 1 towards 1.5 times the base pitch: after 40 ms the factor is about 1.32. The
        // wobble's sine is zero at the start, so the note begins exactly on A3.
        const double rise = 1.0 + 0.5 * (1.0 - std::exp(-t / 0.04));
        const double wobble = 1.0 + 0.12 * std::sin(2.0 * kPi * 14.0 * t) * std::exp(-t / 0.25);
        return rise * wobble;
    };

    Signal clip = RenderVoice(twang, KeyFrequency(KeyFromName("A3")), 0.5, 1.0f);
    Place(clip, RenderKick(0.8f), 0.0, 0.45f);
    FinishEffect(clip, -2.0);
    return clip;
}

Signal RocketSound() {
    constexpr double kHeld = 1.15;
    // Whoosh and engine share this envelope and held time, so they swell and fade as one: 1.15 s
    // held plus 0.35 s release makes 1.5 s.
    const Adsr swell{0.25, 0.0, 1.0, 0.35};
    // The whoosh climbs three octaves of brightness while the rocket picks up speed.
    Signal clip = RenderNoise(
        swell, kHeld, FilterMode::BandPass,
        [](double t) { return 500.0 * std::pow(8.0, std::min(t / 1.2, 1.0)); }, 0.3, 31);

    VoiceSettings engine;
    engine.wave = Waveform::Saw;
    engine.noiseLevel = 0.2f;
    engine.amp = swell;
    engine.cutoffHz = 900.0;
    // Climbs evenly in musical terms from 90 Hz to 261 Hz at 1.3 s; the min holds it there for the
    // rest of the release.
    engine.pitchCurve = [](double t) { return std::pow(2.9, std::min(t / 1.3, 1.0)); };
    Place(clip, RenderVoice(engine, 90.0, kHeld, 1.0f, 32), 0.0, 0.35f);

    const Signal ignition = RenderNoise({0.004, 0.0, 1.0, 0.25}, 0.0, FilterMode::LowPass, 1500.0, 0.0, 33);
    Place(clip, ignition, 0.0, 0.5f);
    FinishEffect(clip, -4.0);
    return clip;
}

Signal CoinSound() {
    VoiceSettings first = CoinChime();
    // Full sustain and a 10 ms release make the first note end at 75 ms, while the second enters
    // at 65 ms, so they cross without a gap.
    first.amp = {0.002, 0.0, 1.0, 0.01};
    Signal clip = RenderVoice(first, KeyFrequency(KeyFromName("B5")), 0.065, 0.8f);
    Place(clip, RenderVoice(CoinChime(), KeyFrequency(KeyFromName("E6")), 0.3, 1.0f), 0.065, 1.0f);
    AddEcho(clip, 0.09, 0.3f, 0.25f, 0.25);
    FinishEffect(clip, -3.0);
    return clip;
}

Signal BonusSound() {
    Signal clip;
    constexpr std::array<const char*, 5> kRun = {"C6", "E6", "G6", "C7", "E7"};
    for (std::size_t i = 0; i < kRun.size(); ++i) {
        // Velocity grows from 0.7 on the first bell to 1.0 on the fifth, which starts at 0.22 s,
        // shortly before the music box note at 0.3 s.
        const float velocity = 0.7f + 0.075f * static_cast<float>(i);
        Place(clip, RenderVoice(Bell(), KeyFrequency(KeyFromName(kRun[i])), 0.05, velocity), 0.055 * i, 1.0f);
    }
    Place(clip, RenderVoice(MusicBox(), KeyFrequency(KeyFromName("G7")), 0.1, 0.5f), 0.3, 1.0f);
    AddReverb(clip, 0.5, 0.25f, 0.3);
    FinishEffect(clip, -2.0);
    return clip;
}

Signal EnemyDeadSound() {
    VoiceSettings squash;
    squash.wave = Waveform::Square;
    squash.secondWave = Waveform::Triangle;
    squash.secondLevel = 0.6f;
    squash.amp = {0.002, 0.22, 0.0, 0.03};
    squash.cutoffHz = 1500.0;
    squash.cutoffEnvHz = 2500.0;
    squash.cutoffDecay = 0.08;
    // Falls quickly towards a fifth of the start: 620 Hz drops to about 306 Hz after 70 ms and
    // levels off near 124 Hz.
    squash.pitchCurve = [](double t) { return 0.2 + 0.8 * std::exp(-t / 0.07); };

    Signal clip = RenderVoice(squash, 620.0, 0.2, 1.0f);
    Place(clip, RenderNoise({0.001, 0.0, 1.0, 0.05}, 0.0, FilterMode::BandPass, 1800.0, 0.2, 41), 0.0, 0.6f);
    Place(clip, RenderKick(0.7f), 0.0, 0.5f);
    FinishEffect(clip, -2.0);
    return clip;
}

Signal DeadSound() {
    VoiceSettings whistle;
    whistle.wave = Waveform::Triangle;
    whistle.secondWave = Waveform::Square;
    whistle.secondLevel = 0.4f;
    whistle.amp = {0.005, 0.0, 1.0, 0.25};
    whistle.cutoffHz = 3000.0;
    // Two and a half octaves down in 0.8 s, with a cartoon wobble.
    whistle.pitchCurve = [](double t) {
        // The exponent makes the fall even in octaves and stops at -2.5, about 0.18 of the
        // starting pitch. The note is held for only 0.65 s, so the lowest point comes during the
        // release.
        return std::pow(2.0, -2.5 * std::min(t / 0.8, 1.0)) * (1.0 + 0.03 * std::sin(2.0 * kPi * 9.0 * t));
    };

    Signal clip = RenderVoice(whistle, KeyFrequency(KeyFromName("A5")), 0.65, 0.9f);
    Place(clip, RenderKick(0.9f), 0.0, 0.6f);
    // A held tone sounds louder than the short hits at the same peak.
    FinishEffect(clip, -7.0);
    return clip;
}

Signal BreakablePlatSound() {
    Signal clip = RenderNoise(
        {0.001, 0.0, 1.0, 0.12}, 0.0, FilterMode::BandPass,
        [](double t) { return 900.0 + 2600.0 * std::exp(-t / 0.03); }, 0.4, 51);
    Place(clip,
          RenderNoise(
              {0.001, 0.0, 1.0, 0.1}, 0.0, FilterMode::BandPass,
              [](double t) { return 700.0 + 1800.0 * std::exp(-t / 0.03); }, 0.4, 52),
          0.035, 0.6f);

    VoiceSettings wood;
    wood.wave = Waveform::Triangle;
    wood.amp = {0.001, 0.0, 1.0, 0.1};
    wood.glideFrom = 1.4;
    wood.glideSeconds = 0.03;
    // Zero held time still sounds, because the envelope completes its attack before the release
    // begins.
    Place(clip, RenderVoice(wood, 260.0, 0.0, 1.0f), 0.0, 0.6f);

    // Crumbs: small cracks at scattered moments, quieter as they fall away.
    Random random(53);
    // All draws come from one seeded generator in a fixed sequence, four per crumb, so adding,
    // removing or reordering a draw changes every crumb after it.
    for (int crumb = 0; crumb < 7; ++crumb) {
        const double at = random.Between(0.06, 0.35);
        const double release = random.Between(0.02, 0.04);
        const Signal grain = RenderNoise({0.001, 0.0, 1.0, release}, 0.0, FilterMode::BandPass,
                                         random.Between(1500.0, 4000.0), 0.3, 54 + crumb);
        // The gain shrinks with the start time: a crumb at 0.06 s gets at most 0.33, and one at
        // 0.35 s at most 0.23, before a random cut of up to half.
        Place(clip, grain, at, static_cast<float>(0.35 * (1.0 - at) * random.Between(0.5, 1.0)));
    }
    FinishEffect(clip, -2.0);
    return clip;
}

} // namespace synth
