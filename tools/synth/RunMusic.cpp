/*
 * Builds two 16-bar loops as Song data; no sound is rendered here. Each function sets tempo and
 * effects, writes a chord list and a melody as text, and turns them into tracks through the
 * pattern helpers. The melody feeds both lead and bell, and the chords drive pluck, stab and bass,
 * so one edit reaches several parts.
 */
#include "Instruments.h"
#include "Music.h"

namespace synth {
namespace {

// Step lengths in beats: a four-beat bar takes 16 sixteenth steps or 8 eighth steps.
constexpr double kSixteenth = 0.25;
constexpr double kEighth = 0.5;

// Drum hits on a sixteenth grid: `bar` for every bar, `fillBar` for the last of each eight.
NoteList DrumPart(std::string_view bar, std::string_view fillBar, int bars, float velocity = 1.0f) {
    std::string steps;
    for (int i = 0; i < bars; ++i) {
        // Zero-based bars 7, 15 and so on take the fill, so a 16-bar part has fills in its eighth
        // and last bars.
        steps += (i % 8 == 7) ? std::string(fillBar) : std::string(bar);
        // Without this space the last step of one bar would run into the first of the next, as in
        // ".x".
        steps += ' ';
    }
    return ParseSteps(steps, kSixteenth, velocity);
}

} // namespace

Song RunSong1() {
    Song song;
    // 64 beats at 140 per minute last about 27.4 seconds. echoBeats is not set, so the default of
    // 0.75 beat applies, about 0.32 seconds.
    song.bpm = 140.0;
    song.bars = 16;
    song.seed = 21;
    song.reverbRoom = 0.5;
    song.reverbReturn = 0.8f;
    // One chord per bar: the sixteen entries match song.bars, and a 16-step pattern at 0.25 beat
    // or an 8-step one at 0.5 fills a chord's four beats.
    const std::vector<std::string> chords = {"G", "D", "Em", "C",  "G", "D", "Em", "C",
                                             "C", "D", "Bm", "Em", "C", "D", "G",  "D"};
    const NoteList melody =
        ParseSteps("B5 - D6 - B5 A5 G5 - | A5 - - F#5 A5 - D6 - | B5 - G5 - E5 - G5 - |"
                   "A5 - G5 - E5 - D5 - | B5 - D6 - B5 A5 G5 - | A5 - - F#5 A5 - D6 - |"
                   "E6 - D6 - B5 - G5 - | A5 - - - - - . . |"
                   "E5 G5 C6 - E5 G5 C6 - | F#5 A5 D6 - F#5 A5 D6 - | D6 - B5 - F#5 - B5 - |"
                   "G5 - B5 - E6 - D6 - | C6 - B5 - A5 - G5 - | A5 - B5 - C6 - D6 - |"
                   "B5 - - - G5 - - - | A5 - F#5 - D5 - . .",
                   kEighth, 0.9f);
    // Fields left out keep their Track defaults, so a track without echoSend or reverbSend stays
    // out of that effect. NotesFrom gets beat 32, the start of the ninth bar. A track's position
    // feeds its render seed, so inserting one in the middle changes the noise of those after it.
    song.tracks = {
        {.voice = SquareLead(), .notes = melody, .gain = 0.3f, .echoSend = 0.18f, .reverbSend = 0.2f},
        {.voice = Bell(),
         .notes = Shifted(NotesFrom(melody, 32.0), 0.0, 12),
         .gain = 0.07f,
         .pan = 0.3f,
         .reverbSend = 0.4f},
        {.voice = Pluck(),
         .notes = ChordSteps(chords, "1 5 8 5 3 5 8 5 1 5 8 5 3 5 8 5", kSixteenth, 4, 0.8f),
         .gain = 0.1f,
         .pan = 0.4f,
         .echoSend = 0.3f},
        {.voice = ChordStab(),
         .notes = ChordSteps(chords, ". c . c . c . c", kEighth, 4, 0.8f),
         .gain = 0.12f,
         .pan = -0.35f,
         .reverbSend = 0.2f},
        {.voice = PunchBass(), .notes = ChordSteps(chords, "1 8 1 8 1 8 5 8", kEighth, 2), .gain = 0.42f},
        {.kind = InstrumentKind::Kick,
         .notes = DrumPart("x . . . x . . . x . . . x . . .", "x . . . x . . . x . . . x . x .", 16),
         .gain = 0.6f},
        {.kind = InstrumentKind::Snare,
         .notes = DrumPart(". . . . x . . . . . . . x . . .", ". . . . x . . . . . . . x o x x", 16, 0.9f),
         .gain = 0.28f,
         .reverbSend = 0.25f},
        {.kind = InstrumentKind::Clap,
         .notes = DrumPart(". . . . x . . . . . . . x . . .", ". . . . x . . . . . . . x . . .", 16),
         .gain = 0.15f,
         .pan = 0.1f,
         .reverbSend = 0.3f},
        {.kind = InstrumentKind::ClosedHat,
         .notes = DrumPart("o o x o o o x o o o x o o o x o", "o o x o o o x o o o x o x x x x", 16, 0.8f),
         .gain = 0.14f,
         .pan = 0.3f},
    };
    return song;
}

Song RunSong2() {
    Song song;
    song.bpm = 150.0;
    song.bars = 16;
    song.seed = 22;
    // At 150 beats per minute half a beat is 0.2 seconds, so echoes land on the eighth-note grid.
    song.echoBeats = 0.5;
    song.reverbRoom = 0.5;
    song.reverbReturn = 0.8f;
    const std::vector<std::string> chords = {"Bm", "G", "D",   "A",  "Bm", "G", "D", "A",
                                             "G",  "A", "F#m", "Bm", "G",  "A", "D", "A"};
    const NoteList melody = ParseSteps("F#5 - D5 - B4 - D5 F#5 | G5 - - - B5 - A5 G5 | F#5 - E5 - D5 - A5 - |"
                                       "E5 - - - C#5 - E5 - | F#5 - D5 - B4 - D5 F#5 | G5 - - - B5 - D6 - |"
                                       "A5 - F#5 - D6 - C#6 - | E6 - - - - - . . |"
                                       "D6 - B5 - G5 - B5 - | C#6 - A5 - E5 - A5 - | C#6 - A5 - F#5 - A5 - |"
                                       "B5 - F#5 - D5 - F#5 - | G5 - A5 - B5 - D6 - | C#6 - - - A5 - - - |"
                                       "D6 - A5 - F#5 - A5 - | E5 - - - C#5 - E5 -",
                                       kEighth, 0.9f);
    VoiceSettings lead = SquareLead();
    lead.wave = Waveform::Pulse25;
    // The last eight chords, for bars 9 to 16; the pluck built from them is shifted by 32 beats,
    // eight bars of four, to line up with them.
    const std::vector<std::string> liftChords(chords.begin() + 8, chords.end());
    // The two hat parts interlock: in a normal bar the closed hat rests on steps 15 and 16, and
    // the open hat hits step 15. In fill bars the closed hat plays all 16 steps and the open hat
    // rests, so change them together.
    song.tracks = {
        {.voice = lead, .notes = melody, .gain = 0.3f, .pan = -0.05f, .echoSend = 0.2f, .reverbSend = 0.2f},
        {.voice = Bell(), .notes = Shifted(melody, 0.0, 12), .gain = 0.06f, .pan = 0.3f, .reverbSend = 0.35f},
        {.voice = Pluck(),
         .notes = Shifted(
             ChordSteps(liftChords, "1 5 8 10 12 10 8 5 1 5 8 10 12 10 8 5", kSixteenth, 4, 0.8f), 32.0),
         .gain = 0.09f,
         .pan = 0.45f,
         .echoSend = 0.3f},
        {.voice = ChordStab(),
         .notes = ChordSteps(chords, "c . . c . . c .", kEighth, 4, 0.8f),
         .gain = 0.13f,
         .pan = -0.35f,
         .reverbSend = 0.2f},
        {.voice = PunchBass(), .notes = ChordSteps(chords, "1 . 1 8 . 1 5 .", kEighth, 2), .gain = 0.45f},
        {.kind = InstrumentKind::Kick,
         .notes = DrumPart("x . . . . . . x . . x . . . . .", "x . . . . . . x . . x . x . x .", 16),
         .gain = 0.6f},
        {.kind = InstrumentKind::Snare,
         .notes = DrumPart(". . . . x . . . . . . . x . . .", ". . . . x . . . . . . . x x x x", 16, 0.9f),
         .gain = 0.3f,
         .reverbSend = 0.25f},
        {.kind = InstrumentKind::ClosedHat,
         .notes = DrumPart("x o o o x o o o x o o o x o . .", "x o o o x o o o x o o o x o o o", 16, 0.8f),
         .gain = 0.12f,
         .pan = 0.3f},
        {.kind = InstrumentKind::OpenHat,
         .notes = DrumPart(". . . . . . . . . . . . . . x .", ". . . . . . . . . . . . . . . .", 16, 0.7f),
         .gain = 0.1f,
         .pan = 0.3f},
    };
    return song;
}

} // namespace synth
