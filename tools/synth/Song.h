#pragma once

#include "Mixer.h"
#include "Pattern.h"
#include "Voice.h"

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

/// What plays the notes of a track: a synthesizer voice, or one of the drums (which ignore the key).
enum class InstrumentKind { Voice, Kick, Snare, Clap, ClosedHat, OpenHat, Shaker };

/// One part of a song: its notes, its sound and where it sits in the mix.
struct Track {
    InstrumentKind kind = InstrumentKind::Voice;
    /// Used when `kind` is `Voice`.
    VoiceSettings voice{};
    NoteList notes{};
    float gain = 1.0f;
    /// -1 left … +1 right.
    float pan = 0.0f;
    /// How much of the track feeds the echo and the reverb.
    float echoSend = 0.0f;
    float reverbSend = 0.0f;
};

/// A seamless music loop: tempo, length and tracks, plus the shared echo and reverb.
struct Song {
    double bpm = 120.0;
    int beatsPerBar = 4;
    int bars = 8;
    std::vector<Track> tracks;
    /// Echo repeat time in beats (0.75 is a dotted eighth) and its feedback.
    double echoBeats = 0.75;
    float echoFeedback = 0.35f;
    /// Reverb room size and the level of its return.
    double reverbRoom = 0.6;
    float reverbReturn = 1.0f;
    /// Peak of the finished loop in dBFS; below 0 leaves room for the encoder's overshoot.
    double peakDb = -3.0;
    std::uint64_t seed = 1;
};

/// The loop's length in samples: its bars at its tempo.
std::size_t LoopFrames(const Song& song);

/// Renders the song as a stereo loop of exactly `LoopFrames` samples whose end flows into its start:
/// notes and echoes that ring past the end are folded back onto the beginning.
StereoBuffer RenderSong(const Song& song);

} // namespace synth
