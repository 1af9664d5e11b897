/*
 * Composes the menu and result sounds as small timed scores: notes from the shared instruments are
 * placed at offsets in seconds, then given room or echo and mastered. Most clips start empty and
 * grow as layers are placed. Several functions edit one settings object between notes, so the
 * order of those edits and renders decides which notes they affect. Random detuning and noise use
 * fixed seeds, so the output is repeatable.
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

namespace synth {
namespace {

// Turns a note name into its frequency in Hz, so the scores below can be written in notes.
double Pitch(const char* name) {
    return KeyFrequency(KeyFromName(name));
}

} // namespace

Signal WinSound() {
    VoiceSettings lead = SquareLead();
    lead.amp = {0.004, 0.1, 0.7, 0.06};
    Signal clip;
    constexpr std::array<const char*, 4> kPickup = {"G4", "C5", "E5", "G5"};
    for (std::size_t i = 0; i < kPickup.size(); ++i) {
        // Each pickup note lasts 0.14 s against a step of 0.1 s, so the run is joined up; the last
        // one ends at 0.44 s, just over the chord's entry at 0.42 s.
        Place(clip, RenderVoice(lead, Pitch(kPickup[i]), 0.08, 0.8f), 0.1 * i, 0.5f);
    }
    // Changed only after the pickup loop, so the short notes stay tight and just the final C6
    // rings on.
    lead.amp.release = 0.4;
    Place(clip, RenderVoice(lead, Pitch("C6"), 0.75, 0.9f), 0.42, 0.5f);
    for (const char* tone : {"C4", "E4", "G4", "C5"}) {
        Place(clip, RenderVoice(Brass(), Pitch(tone), 0.8, 0.8f), 0.42, 0.22f);
    }
    constexpr std::array<const char*, 5> kSparkle = {"C6", "E6", "G6", "C7", "E7"};
    for (std::size_t i = 0; i < kSparkle.size(); ++i) {
        Place(clip, RenderVoice(Bell(), Pitch(kSparkle[i]), 0.06, 0.7f), 0.45 + 0.07 * i, 0.25f);
    }
    Place(clip, RenderKick(0.9f), 0.42, 0.4f);
    Place(clip, RenderHat(0.8f, true, 61), 0.42, 0.3f);
    AddReverb(clip, 0.6, 0.3f, 1.0);
    FinishEffect(clip, -2.0);
    return clip;
}

Signal LoseSound() {
    VoiceSettings horn = Brass();
    horn.cutoffHz = 800.0;
    horn.cutoffEnvHz = 900.0;
    horn.amp = {0.04, 0.2, 0.8, 0.12};
    VoiceSettings under;
    under.wave = Waveform::Triangle;
    // This copies the envelope as it is now; later edits to horn do not carry over, which is why
    // the longer release is set on both voices further down.
    under.amp = horn.amp;

    Signal clip;
    constexpr std::array<const char*, 3> kSteps = {"G4", "F#4", "F4"};
    for (std::size_t i = 0; i < kSteps.size(); ++i) {
        Place(clip, RenderVoice(horn, Pitch(kSteps[i]), 0.26, 0.8f), 0.35 * i, 1.0f);
        // Half the frequency is one octave down, giving the horn a soft foundation.
        Place(clip, RenderVoice(under, Pitch(kSteps[i]) / 2.0, 0.26, 0.8f), 0.35 * i, 0.5f);
    }
    // The last note sags and wobbles a little more: a shrug rather than a buzzer.
    horn.amp.release = 0.35;
    horn.vibratoCents = 25.0;
    horn.vibratoDelay = 0.2;
    // Sags by 3 percent, about half a semitone, reached 0.8 s into the note, and then stays there.
    horn.pitchCurve = [](double t) { return 1.0 - 0.03 * std::min(t / 0.8, 1.0); };
    under.amp.release = 0.35;
    Place(clip, RenderVoice(horn, Pitch("E4"), 0.65, 0.85f), 1.05, 1.0f);
    Place(clip, RenderVoice(under, Pitch("E3"), 0.65, 0.85f), 1.05, 0.5f);
    AddReverb(clip, 0.5, 0.2f, 0.4);
    FinishEffect(clip, -3.0);
    return clip;
}

Signal UnlockedSound() {
    Signal clip;
    constexpr std::array<const char*, 7> kRise = {"C5", "E5", "G5", "C6", "E6", "G6", "C7"};
    for (std::size_t i = 0; i < kRise.size(); ++i) {
        const float velocity = 0.55f + 0.06f * static_cast<float>(i);
        Place(clip, RenderVoice(Bell(), Pitch(kRise[i]), 0.04, velocity), 0.045 * i, 0.8f);
    }
    for (const char* tone : {"C5", "E5", "G5", "B5"}) {
        // The chord enters at 0.32 s, just after the last bell of the run at 0.27 s, and its four
        // tones share a low gain because they sound together.
        Place(clip, RenderVoice(ElectricPiano(), Pitch(tone), 0.6, 0.7f), 0.32, 0.3f);
    }
    Place(clip, RenderVoice(MusicBox(), Pitch("G7"), 0.2, 0.5f), 0.34, 0.6f);
    // Starts at 0.25 s and takes 0.2 s to swell, so the hiss grows in beneath the chord rather
    // than marking a beat of its own.
    const Signal shimmer = RenderNoise({0.2, 0.0, 1.0, 0.6}, 0.3, FilterMode::HighPass, 9000.0, 0.2, 71);
    Place(clip, shimmer, 0.25, 0.05f);
    AddReverb(clip, 0.65, 0.35f, 1.0);
    FinishEffect(clip, -2.0);
    return clip;
}

Signal CoinRewardSound() {
    Signal clip;
    VoiceSettings blip = CoinChime();
    blip.amp = {0.002, 0.12, 0.0, 0.04};
    constexpr std::array<const char*, 8> kCascade = {"E6", "G6", "A6", "B6", "D7", "E7", "G7", "A7"};
    Random random(81);
    for (std::size_t i = 0; i < kCascade.size(); ++i) {
        // A few cents of scatter keep the coins from sounding like one machine.
        const double detune = std::pow(2.0, random.Between(-8.0, 8.0) / 1200.0);
        Place(clip, RenderVoice(blip, Pitch(kCascade[i]) * detune, 0.05, 0.8f), 0.055 * i, 0.7f);
    }
    // Repeats the coin effect's timing: the B5 leads by 0.065 s, and the bells land at 0.47 +
    // 0.065 = 0.535 s.
    Place(clip, RenderVoice(CoinChime(), Pitch("B5"), 0.065, 0.8f), 0.47, 0.8f);
    Place(clip, RenderVoice(Bell(), Pitch("E6"), 0.3, 1.0f), 0.535, 0.7f);
    Place(clip, RenderVoice(Bell(), Pitch("B6"), 0.3, 0.8f), 0.535, 0.4f);
    // The echo goes first so that its repeats also pass through the reverb.
    AddEcho(clip, 0.11, 0.3f, 0.2f, 0.3);
    AddReverb(clip, 0.5, 0.2f, 0.5);
    FinishEffect(clip, -2.0);
    return clip;
}

Signal ButtonClickSound() {
    VoiceSettings tick;
    // With zero sustain the level is down to about 0.015 when the note is let go at 30 ms, so the
    // release has almost nothing left to fade.
    tick.amp = {0.001, 0.035, 0.0, 0.01};
    tick.glideFrom = 1.6;
    tick.glideSeconds = 0.015;
    Signal clip = RenderVoice(tick, 1100.0, 0.03, 1.0f);
    Place(clip, RenderNoise({0.001, 0.0, 1.0, 0.008}, 0.0, FilterMode::BandPass, 5000.0, 0.2, 91), 0.0, 0.3f);
    FinishEffect(clip, -6.0);
    return clip;
}

} // namespace synth
